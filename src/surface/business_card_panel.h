#pragma once
// The panel the main window uses: the drawing tools, the card-object classes they
// create, and the personal information that personal-information labels read.
#include <array>

#include "surface/card_panel.h"

enum TLPanelState {
  psPointing, psLabel, psSymbolLabel, psMultiLineLabel, psRectangle, psEllipse, psRoundRectangle, psLine,
  psImage, psSuperShape, psRichLabel, psSuperText
};

class TGBusinessCardPanel32 : public TGBasePanel {
 public:
  static constexpr int PersonalInfoCount = 10;
  // Name, Company, Title, Address 1 to 3, Phone 1 and 2, EMail, Fax.
  using TPersonalInfo = std::array<QString, PersonalInfoCount>;

  // The card classes live in the layer above; the panel finds them in the class
  // registry. ClassRegistration, when set (the program sets it to
  // RegisterCardClasses), runs at construction so reading and the tools find them.
  static std::function<void()> ClassRegistration;

  explicit TGBusinessCardPanel32(TComponent* owner = nullptr, QWidget* parent = nullptr);

  TLPanelState PanelState() const { return state_; }
  void SetPanelState(TLPanelState v);
  // Whether the card holds a SuperShape or SuperText (slow to print).
  bool HasComplexObjects() const;
  TPersonalInfo& PersonalInfo() { return personalInfo_; }
  const TPersonalInfo& PersonalInfo() const { return personalInfo_; }

  // The class a tool creates; empty for the pointer.
  static QString ToolClassName(TLPanelState tool);
  // Creates the current tool's object in r (widened to 50 when narrower than 25,
  // 15 high when lower than 15), places it and hands it to OnEditNewObject.
  void CreateObjectInRect(TGRect r) override;

  // The editing step after a tool created an object (text dialog, symbol selector,
  // image browser, properties dialogs ...), supplied by the object classes.
  std::function<void(TGGraphicControl* object, TLPanelState tool)> OnEditNewObject;

 private:
  TLPanelState state_ = psPointing;
  TPersonalInfo personalInfo_;
};
