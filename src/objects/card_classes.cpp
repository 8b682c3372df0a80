/*
 * Makes every card-object class known to ClassRegistry, so records that name them can be read.
 */
#include "objects/card_classes.h"

#include "objects/image.h"
#include "objects/line_shape.h"
#include "objects/multi_line_label.h"
#include "objects/rich_text_label.h"
#include "objects/shapes.h"
#include "objects/super_shape.h"
#include "objects/super_text.h"
#include "objects/text_label.h"
#include "platform/class_registry.h"

// Adding a card-object class takes its header and one Register line here.
void RegisterCardClasses() {
  ClassRegistry::Register<TGLineShape>();
  ClassRegistry::Register<TGImage>();
  ClassRegistry::Register<TGLabelShapes>();
  ClassRegistry::Register<TBCShapes>();
  ClassRegistry::Register<TGPLabel>();
  ClassRegistry::Register<TGBusinessCardLabel>();
  ClassRegistry::Register<TGSymbolLabel>();
  ClassRegistry::Register<TGMultiLineLabel>();
  ClassRegistry::Register<TSuperShape>();
  ClassRegistry::Register<TGPRichBaseLabel>();
  ClassRegistry::Register<TGSuperText>();
}
