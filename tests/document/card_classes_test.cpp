// The card classes in the component stream: what each writes, in which order,
// that a card read back writes the same bytes, the reader's errors, and the
// setters whose side effects must not disturb a card while it is read.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <functional>

#include "document/component_stream.h"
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
#include "platform/exceptions.h"
#include "richtext/rich_text_master.h"

namespace {

// The length byte goes ahead of the text; the hand-built records below use it for class names,
// object names, property names and identifiers.
QByteArray Short(const char* text) { return char(qstrlen(text)) + QByteArray(text); }

// A list stream holding the given objects.
QByteArray WriteList(const std::vector<TComponent*>& objects) {
  // The inner scope ends the writer after FlushBuffer has pushed what it holds into the buffer,
  // before the bytes are returned.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    TWriter writer(&buffer);
    writer.WriteListBegin();
    for (TComponent* c : objects) writer.WriteObjectRecord(c);
    writer.WriteListEnd();
    writer.FlushBuffer();
  }
  return bytes;
}

// A hand-made record: properties given as name and the bytes of their tagged value.
QByteArray RecordList(const char* className, const std::vector<std::pair<const char*, QByteArray>>& props) {
  // The record starts with the list byte and signature, then the class name and the object name
  // Special1, which the expected error messages quote. Each property name is then followed by its
  // tagged value bytes.
  QByteArray r = QByteArray("\x01TPF0", 5) + Short(className) + Short("Special1");
  for (const auto& [name, value] : props) r += Short(name) + value;
  return r + QByteArray(3, '\0');  // end of properties, of children, of the list
}
// Ident tags a short string with byte 7 and carries the enumeration and colour names in these
// tests. Int8 tags one byte with byte 2.
QByteArray Ident(const char* name) { return '\x07' + Short(name); }
QByteArray Int8(int v) { return QByteArray("\x02", 1) + char(v); }

// The property names of the first record of a list, in stream order.
QStringList PropertyNames(const QByteArray& list) {
  // The list is copied because QBuffer needs a pointer it may change. The reader skips the list
  // start, signature, prefix, class name and object name, then collects names until the empty name
  // that closes the properties. SkipValue lets any value type pass.
  QByteArray copy = list;
  QBuffer in(&copy);
  in.open(QIODevice::ReadOnly);
  TReader reader(&in);
  reader.ReadListBegin();
  reader.ReadSignature();
  uint8_t flags;
  int pos;
  reader.ReadPrefix(&flags, &pos);
  reader.ReadStr();
  reader.ReadStr();
  QStringList names;
  for (QString name = reader.ReadStr(); !name.isEmpty(); name = reader.ReadStr()) {
    names << name;
    reader.SkipValue();
  }
  return names;
}

QImage SmallImage(int w, int h) {
  // Each pixel's colour comes from its position, so the image read back can be compared exactly
  // with a fresh call of the same size.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(40 * x, 90 * y, 200));
  return image;
}

// Every record carries these six properties in this order. Tag, Cursor and Hint are inserted only
// when set; see the loop in the first test.
const QStringList kBase = {"Left", "Top", "Width", "Height", "Locked", "Unselectable"};
const QStringList kFont = {"Font.Color", "Font.Height", "Font.Name", "Font.Style"};

class CardClasses : public ::testing::Test {
 public:
  void SetUp() override {
    // The second call checks that registering again does no harm.
    RegisterCardClasses();
    RegisterCardClasses();  // a second registration is harmless
  }

  // Reads a list into a fresh owner and parent; the objects read, in order.
  std::vector<TComponent*> Read(const QByteArray& list) {
    QByteArray copy = list;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    TReader reader(&in);
    reader.ReadComponents(&readOwner, &readParent, nullptr);
    return readOwner.Components();
  }
  template <class T>
  T* ReadOne(const QByteArray& list) {
    // Because Read returns earlier reads too, ReadOne compares counts and takes the last object.
    // It gives null if the count is wrong or the class does not match T.
    const size_t before = readOwner.Components().size();
    auto objects = Read(list);
    EXPECT_EQ(objects.size(), before + 1);
    return objects.size() == before + 1 ? dynamic_cast<T*>(objects.back()) : nullptr;
  }
  template <class T>
  T* Make() {
    auto* object = new T(&owner);
    object->SetName(QStringLiteral("Special%1").arg(++made));
    object->SetParent(&parent);
    return object;
  }
  // Writes one object, reads it back and writes that again: the same bytes.
  template <class T>
  T* RoundTrip(T* object, QByteArray* bytes = nullptr) {
    const QByteArray first = WriteList({object});
    T* read = ReadOne<T>(first);
    EXPECT_NE(read, nullptr);
    if (read) {
      EXPECT_EQ(WriteList({read}).toHex(' '), first.toHex(' '));  // hex reads better on failure
    }
    if (bytes) *bytes = first;
    return read;
  }

  int made = 0;
  TComponent owner{nullptr};
  TControlContainer parent;
  // The form that owns what is read, with the master editor rich text needs.
  TComponent form{nullptr};
  TRichTextMaster* master = new TRichTextMaster(&form);
  TComponent& readOwner = *new TComponent(&form);
  TControlContainer readParent;
};

// For each class an object is built, round-tripped and its property names compared in stream
// order. The business-card label, for example, gives Tag, Left, Top, Width, Height, Cursor, Hint,
// Locked, Unselectable, then its own Caption, Transparent, BackColor and BorderStyle.
TEST_F(CardClasses, EveryClassWritesItsPropertiesInOrderAndReadsThemBack) {
  struct Case {
    const char* name;
    std::function<TGGraphicControl*(CardClasses&)> make;
    QStringList ownProperties;  // what follows the base properties in the record
    std::function<void(TGGraphicControl*)> check;
  };
  const Case cases[] = {
      {"plain label with everything set",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* l = f.Make<TGPLabel>();
         l->InitNew();
         l->SetAngle(180);
         l->SetAlignment(taRightJustify);
         l->SetDepthHighlight(3);
         l->SetDepthShadow(2);
         l->SetDirectionHighlight(hdright);
         l->SetDirectionShadow(sdLeft);
         l->SetColorHighlight(0x123456);
         l->SetColorShadow(Colors::clRed);
         l->SetCaption("Hello");
         // Setting a style gives the label its own font, so the four Font properties are written
         // and ParentFont reads back false.
         l->Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
         l->SetTransparent(false);
         l->SetBackColor(Colors::clYellow);
         l->SetBorderStyle(bsSingle);
         return l;
       },
       QStringList{"Alignment", "DepthHighlight", "DepthShadow", "DirectionHighlight", "DirectionShadow",
                   "colorHighlight", "colorShadow", "Angle", "Caption"} + kFont +
           QStringList{"Transparent", "BackColor", "BorderStyle"},
       [](TGGraphicControl* o) {
         auto* l = static_cast<TGPLabel*>(o);
         EXPECT_EQ(l->Alignment(), taRightJustify);
         EXPECT_EQ(l->Angle(), 180);
         EXPECT_EQ(l->DirectionHighlight(), hdright);
         // Depth 3 towards hdright gives a highlight offset of (3, 0); depth 2 towards sdLeft
         // gives a shadow offset of (-2, 0).
         EXPECT_EQ(l->HighlightOffset(), QPoint(3, 0));
         EXPECT_EQ(l->ShadowOffset(), QPoint(-2, 0));
         EXPECT_EQ(l->ColorHighlight(), 0x123456);
         EXPECT_EQ(l->Caption(), "Hello");
         EXPECT_EQ(l->Font()->Name(), "Arial");
         EXPECT_EQ(l->Font()->Size(), 10);
         EXPECT_FALSE(l->ParentFont());
         EXPECT_EQ(l->BorderStyle(), bsSingle);
       }},
      {"business-card label: locked, unselectable, tag, hint, cursor, long caption, parent font",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* l = f.Make<TGBusinessCardLabel>();
         // A caption longer than 255 characters must survive. The font is never touched, so the
         // label keeps the panel's font and no Font properties are written.
         l->SetCaption(QString(300, 'x'));
         l->SetLocked(true);
         l->SetUnselectable(true);
         l->SetTag(-40000);
         l->SetHint("hint");
         l->SetCursor(-20);
         return l;
       },
       QStringList{"Caption", "Transparent", "BackColor", "BorderStyle"},
       [](TGGraphicControl* o) {
         auto* l = static_cast<TGBusinessCardLabel*>(o);
         EXPECT_EQ(l->Caption(), QString(300, 'x'));
         EXPECT_TRUE(l->Locked());
         EXPECT_TRUE(l->Unselectable());
         EXPECT_EQ(l->Tag(), -40000);
         EXPECT_EQ(l->Cursor(), -20);
         EXPECT_TRUE(l->ParentFont());
       }},
      {"symbol as the tool makes it",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* l = f.Make<TGSymbolLabel>();
         l->InitNew();
         return l;
       },
       QStringList{"Caption"} + kFont + QStringList{"Transparent", "BackColor", "BorderStyle"},
       [](TGGraphicControl* o) {
         auto* l = static_cast<TGSymbolLabel*>(o);
         EXPECT_EQ(l->Caption(), "[");
         EXPECT_EQ(l->Font()->Name(), "WingDings");
         EXPECT_EQ(l->Font()->Size(), 24);
       }},
      {"multi-line text",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* m = f.Make<TGMultiLineLabel>();
         m->InitNew();
         // An empty middle line and a 260-character line must keep their place in the list.
         m->Items()->SetLines({"first", "", QString(260, 'w')});
         m->SetAutoSize(true);
         m->SetAlignment(taCenter);
         m->SetWordWrap(true);
         return m;
       },
       QStringList{"Items.Strings", "AutoSize", "Alignment"} + kFont + QStringList{"WordWrap"},
       [](TGGraphicControl* o) {
         auto* m = static_cast<TGMultiLineLabel*>(o);
         EXPECT_EQ(m->Items()->Lines(), QStringList({"first", "", QString(260, 'w')}));
         EXPECT_TRUE(m->AutoSize());
         EXPECT_TRUE(m->WordWrap());
         EXPECT_EQ(m->Font()->Name(), "Arial");
       }},
      {"rich text keeps its bytes verbatim",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* r = f.Make<TGPRichBaseLabel>();
         TRichTextStore doc;
         // The explicit length of 25 keeps the embedded zero bytes in the QByteArray. The data,
         // with its 0xE9, zeros and 0xFF, must come back byte for byte.
         doc.SetData(QByteArray("{\\rtf1\\ansi caf\xE9\\par}\0\0\0\0\xFF", 25));
         r->SetRTFText(&doc);
         r->SetBorderStyle(bsNone);
         r->SetTransparent(false);
         r->SetBGColor(0x00FFFF);
         return r;
       },
       QStringList{"RTFText.Data", "BorderStyle", "Transparent", "BGColor"},
       [](TGGraphicControl* o) {
         auto* r = static_cast<TGPRichBaseLabel*>(o);
         EXPECT_EQ(r->RTFText()->Data(), QByteArray("{\\rtf1\\ansi caf\xE9\\par}\0\0\0\0\xFF", 25));
         EXPECT_EQ(r->BGColor(), 0x00FFFF);
       }},
      {"shape with pen and brush",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* s = f.Make<TGLabelShapes>();
         s->Brush()->SetColor(Colors::clLime);
         s->Pen()->SetColor(0x010203);
         s->Pen()->SetWidth(3);
         s->Pen()->SetStyle(psDash);
         // With Transparent set, the brush reads back with style bsClear although a colour was
         // given.
         s->SetTransparent(true);
         s->SetRoundPerc(40);
         s->SetShape(stRoundSquare);
         return s;
       },
       QStringList{"Transparent", "Brush.Color", "Brush.Style", "Pen.Color", "Pen.Style", "Pen.Width",
                   "RoundPerc", "Shape"},
       [](TGGraphicControl* o) {
         auto* s = static_cast<TGLabelShapes*>(o);
         EXPECT_TRUE(s->Transparent());
         EXPECT_EQ(s->Brush()->Style(), bsClear);
         EXPECT_EQ(s->Pen()->Width(), 3);
         EXPECT_EQ(s->Shape(), stRoundSquare);
       }},
      {"shape of the tools at its defaults",
       [](CardClasses& f) -> TGGraphicControl* {
         // Only Transparent and Shape are written; RoundPerc stays at its default and still reads
         // back as 25.
         auto* s = f.Make<TBCShapes>();
         s->SetShape(stCircle);
         return s;
       },
       QStringList{"Transparent", "Shape"},
       [](TGGraphicControl* o) { EXPECT_EQ(static_cast<TBCShapes*>(o)->RoundPerc(), 25); }},
      {"line",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* l = f.Make<TGLineShape>();
         l->SetLineStyle(stAngleSlopingDown);
         l->Pen()->SetWidth(4);
         return l;
       },
       QStringList{"LineStyle", "Pen.Width"},
       [](TGGraphicControl* o) { EXPECT_EQ(static_cast<TGLineShape*>(o)->Pen()->Width(), 4); }},
      {"image with a bitmap, sized to it",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* i = f.Make<TGImage>();
         auto bitmap = std::make_unique<TBitmap>();
         bitmap->SetImage(SmallImage(3, 2));
         i->Picture()->SetGraphic(std::move(bitmap));
         // AutoSize makes the bounds follow the bitmap, 3 by 2 pixels, and Stretch reads back
         // false.
         i->SetAutoSize(true);
         i->SetBorderStyle(bsSingle);
         return i;
       },
       QStringList{"AutoSize", "BorderStyle", "Picture.Data", "Stretch"},
       [](TGGraphicControl* o) {
         auto* i = static_cast<TGImage*>(o);
         ASSERT_NE(i->Picture()->Bitmap(), nullptr);
         EXPECT_EQ(i->Picture()->Bitmap()->ToImage().convertToFormat(QImage::Format_RGB32), SmallImage(3, 2));
         EXPECT_EQ(i->BoundsRect().size(), QSize(3, 2));
         EXPECT_TRUE(i->AutoSize());
         EXPECT_FALSE(i->Stretch());
       }},
      {"SuperShape star with a texture",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* s = f.Make<TSuperShape>();
         s->SetBounds(5, 6, 60, 40);
         s->SetBackColor(Colors::clMaroon);
         s->SetFillDirection(gdLeft);
         s->SetForeColor(Colors::clTeal);
         s->SetGradientToColor(0x0A0B0C);
         s->SetSurfaceType(TSuperShape::stBrushImage);
         // The texture is a local that is gone once make returns, so the Image.Data written later
         // has to come from the shape itself.
         TBitmap texture;
         texture.SetImage(SmallImage(4, 4));
         s->SetImage(&texture);
         s->SetShape(gstStar);
         s->SetInVectorPercent(30);
         s->SetOutlineColor(Colors::clPurple);
         s->SetOutlineStyle(psDot);
         s->SetOutlineWidth(3);
         s->SetPattern(bsCross);
         s->SetRoundPerc(40);
         s->SetShadowColor(Colors::clSilver);
         s->SetShadowDepth(7);
         s->SetShadowOrient(soUpperLeft);
         s->SetStartingAngle(45);
         s->SetVectors(12);
         s->SetLastBitmapFileNameandPath("C:\\QLT\\bmbrush\\wood.bmp");
         return s;
       },
       QStringList{"BackColor", "FillDirection", "ForeColor", "GradientToColor", "Image.Data", "InVectorPercent",
                   "OutlineColor", "OutlineStyle", "OutlineWidth", "Pattern", "RoundPerc", "ShadowColor",
                   "ShadowDepth", "ShadowOrient", "Shape", "StartingAngle", "SurfaceType", "Vectors",
                   "LastBitmapFileNameandPath"},
       [](TGGraphicControl* o) {
         auto* s = static_cast<TSuperShape*>(o);
         EXPECT_EQ(s->Image()->ToImage().convertToFormat(QImage::Format_RGB32), SmallImage(4, 4));
         EXPECT_EQ(s->SurfaceType(), TSuperShape::stBrushImage);
         EXPECT_EQ(s->Shape(), gstStar);
         EXPECT_EQ(s->StartingAngle(), 45);
         EXPECT_EQ(s->ShadowDepth(), 7);
         EXPECT_EQ(s->LastBitmapFileNameandPath(), "C:\\QLT\\bmbrush\\wood.bmp");
       }},
      {"SuperText with a texture",
       [](CardClasses& f) -> TGGraphicControl* {
         // InitNew gives Times New Roman at 48 points. Shadow depth 3 towards sdLeft reads back as
         // a shift of (-3, 0).
         auto* t = f.Make<TGSuperText>();
         t->InitNew();
         t->SetShadowDepth(3);
         t->SetShadowOrientation(sdLeft);
         t->SetShadowcolor(Colors::clNavy);
         t->SetBorderStyle(bsSingle);
         t->SetControlTransparent(false);
         t->SetBGColor(Colors::clSilver);
         t->SetCaption("Quillet");
         t->SetFillDirection(gdDown);
         t->SetGradientToColor(0x102030);
         t->SetGradientFromColor(0x405060);
         t->SetSurfaceType(TGSuperText::stBrushImage);
         TBitmap texture;
         texture.SetImage(SmallImage(2, 5));
         t->SetImage(&texture);
         t->SetOutlineColor(Colors::clGreen);
         t->SetOutlineStyle(psDashDot);
         t->SetOutlineWidth(2);
         t->SetLastBitmapFileNameandPath("tex.bmp");
         return t;
       },
       QStringList{"ShadowDepth", "ShadowOrientation", "Shadowcolor", "BorderStyle", "ControlTransparent",
                   "BGColor", "Caption"} +
           kFont +
           QStringList{"FillDirection", "GradientToColor", "GradientFromColor", "Image.Data", "OutlineColor",
                       "OutlineStyle", "OutlineWidth", "SurfaceType", "LastBitmapFileNameandPath"},
       [](TGGraphicControl* o) {
         auto* t = static_cast<TGSuperText*>(o);
         EXPECT_EQ(t->ShadowShift(), QPoint(-3, 0));
         EXPECT_EQ(t->Caption(), "Quillet");
         EXPECT_EQ(t->Font()->Name(), "Times New Roman");
         EXPECT_EQ(t->Font()->Size(), 48);
         EXPECT_EQ(t->SurfaceType(), TGSuperText::stBrushImage);
         EXPECT_EQ(t->Image()->Width(), 2);
         EXPECT_EQ(t->OutlineStyle(), psDashDot);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGGraphicControl* object = c.make(*this);
    QByteArray bytes;
    TGGraphicControl* read = RoundTrip(object, &bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ClassInfo().Name(), object->ClassInfo().Name());
    QStringList expected;
    // The expected names are built the way the writer orders them: Tag only when non-zero, the
    // four bounds, Cursor and Hint only when set, then Locked, Unselectable and the class's own
    // list.
    if (object->Tag() != 0) expected << "Tag";
    expected << kBase.mid(0, 4);
    if (object->Cursor() != 0) expected << "Cursor";
    if (!object->Hint().isEmpty()) expected << "Hint";
    expected << kBase.mid(4) << c.ownProperties;
    EXPECT_EQ(PropertyNames(bytes), expected);
    EXPECT_EQ(read->BoundsRect(), object->BoundsRect());
    c.check(read);
    delete object;
    delete read;
  }
}

// Fresh objects write only the base properties and the few listed here, because every other value
// sits at its stored default.
TEST_F(CardClasses, ValuesAtTheirStoredDefaultsStayOutOfTheRecord) {
  auto* label = Make<TGPLabel>();  // as the reader makes it: empty caption, the panel's font
  auto* image = Make<TGImage>();
  auto* text = Make<TGSuperText>();
  const QByteArray labelBytes = WriteList({label});
  const QByteArray imageBytes = WriteList({image});
  EXPECT_EQ(PropertyNames(labelBytes), (kBase + QStringList{"Transparent", "BackColor", "BorderStyle"}));
  EXPECT_EQ(PropertyNames(imageBytes), (kBase + QStringList{"BorderStyle"}));
  // Switches without a stored default are written also when False.
  EXPECT_TRUE(labelBytes.contains(Short("Locked") + '\x08' + Short("Unselectable") + '\x08'));

  // A caption that was set and cleared again is left out and reads back empty; an image with no
  // graphic reads back with none.
  label->SetCaption("X");
  label->SetCaption("");
  auto* readLabel = RoundTrip(label);
  EXPECT_EQ(readLabel->Caption(), "");
  EXPECT_EQ(RoundTrip(image)->Picture()->Graphic(), nullptr);

  // The SuperText's own font: an empty style is an empty set.
  text->InitNew();
  const QByteArray textBytes = WriteList({text});
  // The SuperText's Font.Style entry is still written, directly followed by FillDirection, while
  // ShadowDepth at its default is left out.
  EXPECT_TRUE(textBytes.contains(Short("Font.Style") + QByteArray("\x0B\x00", 2) + Short("FillDirection")));
  EXPECT_FALSE(PropertyNames(textBytes).contains("ShadowDepth"));

  // Alignment appears only once it differs from its default, written as an identifier.
  label->SetAlignment(taCenter);
  EXPECT_TRUE(WriteList({label}).contains(Short("Alignment") + Ident("taCenter")));
}

// ApplyFont gives the label its own copy even when it equals the panel's font. ParentFont turns
// false, the font is written, and a later change to the panel's font does not reach the label.
TEST_F(CardClasses, AFontGivenToALabelIsItsOwnEvenWhenItEqualsThePanelFont) {
  TFont arial;
  arial.SetName("Arial");
  arial.SetSize(10);
  arial.SetColor(Colors::clBlack);
  parent.Font()->Assign(arial);
  auto* label = Make<TGBusinessCardLabel>();
  ASSERT_TRUE(label->ParentFont());
  label->ApplyFont(&arial);  // what the Text tool does with the panel's font
  EXPECT_FALSE(label->ParentFont());
  EXPECT_TRUE(PropertyNames(WriteList({label})).contains("Font.Name"));
  // It stays when the panel's font changes later.
  parent.Font()->SetName("Courier New");
  EXPECT_EQ(label->Font()->Name(), "Arial");
}

// Class names and enumeration identifiers match in any letter case, and colours may be given by
// name. An error message has the form "Error reading <object>.<property>: <reason>".
TEST_F(CardClasses, ReaderAcceptsLetterCaseAndNamedColoursAndRejectsWhatDoesNotFit) {
  struct Case {
    const char* what;
    QByteArray list;
    const char* error;  // null: reads
    std::function<void(TComponent*)> check;
  };
  const Case cases[] = {
      {"class name in other letter case", RecordList("tgplabel", {{"Caption", "\x06\x02Hi"}}), nullptr,
       [](TComponent* c) {
         ASSERT_NE(dynamic_cast<TGPLabel*>(c), nullptr);
         EXPECT_EQ(static_cast<TGPLabel*>(c)->Caption(), "Hi");
       }},
      {"enumeration identifier in other letter case", RecordList("TGPLabel", {{"Alignment", Ident("TACENTER")}}),
       nullptr, [](TComponent* c) { EXPECT_EQ(static_cast<TGPLabel*>(c)->Alignment(), taCenter); }},
      {"colour by name", RecordList("TGPLabel", {{"BackColor", Ident("clyellow")}}), nullptr,
       [](TComponent* c) { EXPECT_EQ(static_cast<TGPLabel*>(c)->BackColor(), Colors::clYellow); }},
      {"hdright exactly as stored", RecordList("TGSymbolLabel", {{"DirectionHighlight", Ident("hdright")}}),
       nullptr, [](TComponent* c) { EXPECT_EQ(static_cast<TGSymbolLabel*>(c)->DirectionHighlight(), hdright); }},
      {"each SuperText reads its own surface list", RecordList("TGSuperText", {{"SurfaceType", Ident("stNormal")}}),
       nullptr, [](TComponent* c) { EXPECT_EQ(static_cast<TGSuperText*>(c)->SurfaceType(), TGSuperText::stNormal); }},
      {"an angle other than a quarter turn is ignored", RecordList("TGPLabel", {{"Angle", Int8(45)}}), nullptr,
       [](TComponent* c) { EXPECT_EQ(static_cast<TGPLabel*>(c)->Angle(), 0); }},
      {"both image switches False", RecordList("TGImage", {{"Stretch", "\x08"}}), nullptr,
       [](TComponent* c) {
         EXPECT_FALSE(static_cast<TGImage*>(c)->Stretch());
         EXPECT_FALSE(static_cast<TGImage*>(c)->AutoSize());
       }},
      {"unknown property", RecordList("TGPLabel", {{"Foo", Int8(1)}}),
       "Error reading Special1.Foo: Property does not exist", nullptr},
      {"cursor name for a colour", RecordList("TGPLabel", {{"BackColor", Ident("crHelp")}}),
       "Error reading Special1.BackColor: Invalid property value", nullptr},
      {"SuperShape surface name for a SuperText", RecordList("TGSuperText", {{"SurfaceType", Ident("stBrushPattern")}}),
       "Error reading Special1.SurfaceType: Invalid property value", nullptr},
      {"path through a string", RecordList("TGPLabel", {{"Caption.X", "\x06\x01y"}}),
       "Error reading Special1.Caption.X: Invalid property path", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error) {
      try {
        Read(c.list);
        ADD_FAILURE() << "read without error";
      } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), c.error);
      }
      // A failed read leaves no component under readOwner. Each successful case deletes its
      // object, which takes it off readOwner, or this count would include those objects.
      EXPECT_EQ(readOwner.ComponentCount(), 0);
    } else {
      auto objects = Read(c.list);
      ASSERT_EQ(objects.size(), 1u);
      c.check(objects[0]);
      delete objects[0];
    }
  }
}

// Properties read before the one whose setter would change them keep their
// stored values; the same setters still apply their side effects to edits.
TEST_F(CardClasses, SideEffectsOfSettersApplyToEditsButNotToACardBeingRead) {
  // Each case edits an object, sets values again after a setter has changed them, and checks that
  // both the edited object and its copy read back keep those values. This passes only if the
  // setters' side effects do not fire while a card is read.
  struct Case {
    const char* what;
    std::function<TGGraphicControl*(CardClasses&)> make;  // after user edits
    std::function<void(TGGraphicControl*)> check;         // on the edited object and on the one read back
  };
  const Case cases[] = {
      {"star keeps few vectors and no inner radius",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* s = f.Make<TSuperShape>();
         s->SetInVectorPercent(0);
         s->SetVectors(6);
         s->SetStartingAngle(30);
         // InVectorPercent is stored before Shape, so if the star's fix-up ran during reading it
         // would replace the stored 0 with 50.
         s->SetShape(gstStar);  // choosing the star fixes its parameters up
         EXPECT_EQ(s->InVectorPercent(), 50);
         EXPECT_EQ(s->Vectors(), 10);
         EXPECT_EQ(s->StartingAngle(), 90);
         s->SetInVectorPercent(0);
         s->SetVectors(6);
         s->SetStartingAngle(30);
         return s;
       },
       [](TGGraphicControl* o) {
         auto* s = static_cast<TSuperShape*>(o);
         EXPECT_EQ(s->InVectorPercent(), 0);
         EXPECT_EQ(s->Vectors(), 6);
         EXPECT_EQ(s->StartingAngle(), 30);
       }},
      {"SuperShape made smaller than twice its shadow keeps the shadow",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* s = f.Make<TSuperShape>();
         s->SetBounds(0, 0, 40, 40);
         // On a 40 by 40 shape the limit is half the size, 20, so 21 is refused and the default 5
         // stays. Shrinking to 12 by 12 afterwards keeps the depth at 20, and reading the bounds
         // before ShadowDepth must not cut it down either.
         s->SetShadowDepth(21);
         EXPECT_EQ(s->ShadowDepth(), 5);
         s->SetShadowDepth(20);
         s->SetBounds(0, 0, 12, 12);
         return s;
       },
       [](TGGraphicControl* o) { EXPECT_EQ(static_cast<TSuperShape*>(o)->ShadowDepth(), 20); }},
      {"transparent SuperText keeps no outline set after it",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* t = f.Make<TGSuperText>();
         t->SetOutlineStyle(psClear);
         // A transparent surface resets the outline from psClear to psSolid. OutlineStyle is
         // stored before SurfaceType, so reading must not reset it.
         t->SetSurfaceType(TGSuperText::stBrushTransparent);
         EXPECT_EQ(t->OutlineStyle(), psSolid);
         t->SetOutlineStyle(psClear);
         return t;
       },
       [](TGGraphicControl* o) {
         EXPECT_EQ(static_cast<TGSuperText*>(o)->SurfaceType(), TGSuperText::stBrushTransparent);
         EXPECT_EQ(static_cast<TGSuperText*>(o)->OutlineStyle(), psClear);
       }},
      {"rotated label keeps its alignment and its wide bounds",
       [](CardClasses& f) -> TGGraphicControl* {
         auto* l = f.Make<TGPLabel>();
         l->SetAlignment(taCenter);
         l->SetAngle(90);  // a quarter turn stands the label up and left-justifies it
         EXPECT_EQ(l->Alignment(), taLeftJustify);
         // The quarter turn swaps the bounds, 142 by 33 becoming 33 by 142. Alignment and the
         // bounds are stored before Angle, so the edited values 200 by 40 and taCenter must
         // survive the read.
         EXPECT_EQ(l->BoundsRect().size(), QSize(33, 142));
         l->SetAlignment(taCenter);
         l->SetBounds(0, 0, 200, 40);
         return l;
       },
       [](TGGraphicControl* o) {
         auto* l = static_cast<TGPLabel*>(o);
         EXPECT_EQ(l->Angle(), 90);
         EXPECT_EQ(l->Alignment(), taCenter);
         EXPECT_EQ(l->BoundsRect().size(), QSize(200, 40));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGGraphicControl* object = c.make(*this);
    c.check(object);
    TGGraphicControl* read = RoundTrip(object);
    ASSERT_NE(read, nullptr);
    c.check(read);
    delete object;
    delete read;
  }
}

// A refused value leaves the previous one in place; accepted values are set in turn. The shape is
// 30 by 21, so the shadow limit is 30 / 2 = 15 across and 21 / 2 = 10 down: 11 and 16 are refused
// and 10 is accepted.
TEST_F(CardClasses, RangeCheckedSettersIgnoreValuesOutsideTheirRange) {
  auto* shape = Make<TSuperShape>();
  shape->SetBounds(0, 0, 30, 21);
  auto* label = Make<TGPLabel>();
  struct Case {
    const char* what;
    std::function<void(int)> set;
    std::function<int()> get;
    std::vector<int> refused;
    std::vector<int> accepted;  // each in turn
  };
  const Case cases[] = {
      {"Vectors 3..60", [&](int v) { shape->SetVectors(v); }, [&] { return shape->Vectors(); }, {2, 61, -3},
       {3, 60}},
      {"StartingAngle 0..359", [&](int v) { shape->SetStartingAngle(v); }, [&] { return shape->StartingAngle(); },
       {360, -1}, {0, 359}},
      {"InVectorPercent 0..100", [&](int v) { shape->SetInVectorPercent(v); },
       [&] { return shape->InVectorPercent(); }, {101, -1}, {0, 100}},
      {"ShadowDepth up to half the width and the height", [&](int v) { shape->SetShadowDepth(v); },
       [&] { return shape->ShadowDepth(); }, {11, 16}, {10, 0}},
      {"Angle in quarter turns", [&](int v) { label->SetAngle(v); }, [&] { return label->Angle(); },
       {45, 360, -90}, {270, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The value is taken once per case, before any refused value, and every refused set must leave
    // it unchanged.
    const int before = c.get();
    for (int v : c.refused) {
      c.set(v);
      EXPECT_EQ(c.get(), before) << v;
    }
    for (int v : c.accepted) {
      c.set(v);
      EXPECT_EQ(c.get(), v);
    }
  }
}

TEST_F(CardClasses, ImageSwitchesAreEachOthersNegationWhenEdited) {
  // Turning AutoSize on turns Stretch off, and the other way round.
  auto* image = Make<TGImage>();
  image->SetAutoSize(true);
  EXPECT_FALSE(image->Stretch());
  image->SetStretch(true);
  EXPECT_FALSE(image->AutoSize());
  // AutoSize follows the picture at the current zoom.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetImage(SmallImage(10, 5));
  image->Picture()->SetGraphic(std::move(bitmap));
  // At a zoom of 2.0 AutoSize sizes the image to the picture as drawn: 10 by 5 becomes 20 by 10.
  image->SetZoom(2.0f);
  image->SetAutoSize(true);
  EXPECT_EQ(image->BoundsRect().size(), QSize(20, 10));
}

TEST_F(CardClasses, NewObjectsGetTheirCreationValues) {
  auto* label = Make<TGBusinessCardLabel>();
  label->InitNew();
  EXPECT_EQ(label->Caption(), "Text");
  EXPECT_EQ(label->BoundsRect().size(), QSize(142, 33));
  EXPECT_TRUE(label->Transparent());
  // 10 × 96 / 72 = 13.3, which is stored as -13.
  EXPECT_EQ(label->Font()->Height(), -13);  // 10 points at 96 pixels per inch
  EXPECT_EQ(label->Font()->Color(), Colors::clBlack);

  auto* rich = Make<TGPRichBaseLabel>();
  EXPECT_EQ(rich->BorderStyle(), bsSingle);
  EXPECT_TRUE(rich->Transparent());

  auto* text = Make<TGSuperText>();
  text->InitNew();
  EXPECT_EQ(text->Caption(), "Text");
  EXPECT_EQ(text->SurfaceType(), TGSuperText::stGradientFill);
  EXPECT_EQ(text->FillDirection(), gdRight);
  EXPECT_EQ(text->ShadowOrientation(), sdDownRight);

  auto* shape = Make<TSuperShape>();
  EXPECT_EQ(shape->BoundsRect().size(), QSize(25, 25));
  EXPECT_EQ(shape->Vectors(), 10);
  EXPECT_EQ(shape->ShadowDepth(), 5);
  EXPECT_EQ(shape->Pattern(), bsClear);

  // Registering the card classes also registers this ancestor, though no object of it is made.
  EXPECT_NE(ClassRegistry::Find("TGMultiLineBaseLabel"), nullptr);  // ancestors come along
}

TEST_F(CardClasses, CopyingASuperShapeGoesThroughTheSettersInStoredOrder) {
  // The inner radius is set before the shape: copying a star with none onto a
  // shape that is not yet a star ends with the star's usable default.
  auto* star = Make<TSuperShape>();
  star->SetShape(gstStar);
  star->SetInVectorPercent(0);
  auto* copy = Make<TSuperShape>();
  copy->SetInVectorPercent(30);
  // Copying goes through the setters, so side effects apply. The copy's 30 becomes the star's 0
  // while the copy is not yet a star, then setting the shape to a star brings it up to 50.
  copy->CopyFrom(*star);
  EXPECT_EQ(copy->Shape(), gstStar);
  EXPECT_EQ(copy->InVectorPercent(), 50);
}

}  // namespace
