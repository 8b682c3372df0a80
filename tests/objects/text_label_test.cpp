// Single-line labels: layout of the three passes, rotation, sizing, the screen
// and the paper, the context menus and the personal information.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>

#include "document/card_file.h"
#include "menu_commands.h"
#include "objects/card_classes.h"
#include "objects/symbol_font.h"
#include "objects/text_label.h"
#include "qt_printers.h"
#include "scripted_ui.h"
#include "text_fixture.h"
#include "surface/business_card_panel.h"

namespace {

// Pixel values that ColorBox matches exactly, so only fully black or fully red pixels are counted.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// Width of the text plus one blank, as the label measures it.
int TextWidthWithBlank(const TGBaseLabel& label) {
  // Only the font metrics matter, so a one-pixel image is enough to give the canvas a device. The
  // label's own zoom is applied before measuring, and the blank is appended to the drawn caption.
  QImage image(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&image);
  SelectCardFont(canvas, *label.Font(), label.Zoom());
  return canvas.TextWidth(label.DrawnCaption() + QLatin1Char(' '));
}

// Each test registers the card classes before anything else, so every label class that Make or the
// filer creates is known.
class TextLabel : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCardClasses(); }
  // A label as the Text tool leaves it, on a panel.
  template <class T>
  std::unique_ptr<T> Make(const QString& caption = QStringLiteral("Text")) {
    // The steps run in the same order as for a new object on the panel: initialise, attach to the
    // panel, mark it loaded, and only then set the caption, so the caption goes through the loaded
    // object's setter.
    auto label = std::make_unique<T>(nullptr);
    label->InitNew();
    label->SetParent(&panel);
    label->Loaded();
    label->SetCaption(caption);
    return label;
  }
  // The labels that Make returns are locals of the test body, so they are destroyed before this
  // fixture member, and the panel outlives every label parented to it.
  StubSurface panel{400, 300};
};

// A copy drawn up or left of the text needs a margin of its depth on that side, and the main text
// moves in by that margin. In the first case, shadow 2 down-right and highlight 5 up-left give
// margins (5, 5), the main rectangle at (5, 5), the shadow at (7, 7) and the highlight at (0, 0).
TEST_F(TextLabel, CopiesSetMarginsAndRectanglesByDirectionAndDepth) {
  struct Case {
    const char* name;
    int shadowDepth, highlightDepth;
    TShadowDirection shadow;
    THighlightDirection highlight;
    int marginX, marginY;
    QPoint shadowShift, highlightShift;  // of the copy's rectangle from the main one
  } cases[] = {
      {"default directions keep the highlight inside", 2, 5, sdDownRight, hdUpLeft, 5, 5, {2, 2}, {-5, -5}},
      {"left shadow makes room on the left only", 3, 0, sdLeft, hdUpLeft, 3, 0, {-3, 0}, {0, 0}},
      {"right and down need no margin", 4, 2, sdDown, hdright, 0, 0, {0, 4}, {2, 0}},
      {"no direction: the copy lies under the text", 6, 0, sdNone, hdNone, 0, 0, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = Make<TGPLabel>();
    label->SetDirectionShadow(c.shadow);
    label->SetDirectionHighlight(c.highlight);
    label->SetDepthShadow(c.shadowDepth);
    label->SetDepthHighlight(c.highlightDepth);
    // Every setter above leaves the layout dirty; one recalculation must clear the flag and apply
    // all four settings at once.
    label->RecalcLayout();
    EXPECT_FALSE(label->LayoutDirty());
    EXPECT_EQ(label->TextMarginX(), c.marginX);
    EXPECT_EQ(label->TextMarginY(), c.marginY);
    const TGRect m = label->MainRect(), s = label->ShadowRect(), h = label->HighlightRect();
    EXPECT_EQ(QPoint(m.Left, m.Top), QPoint(c.marginX, c.marginY));
    EXPECT_EQ(QPoint(s.Left - m.Left, s.Top - m.Top), c.shadowShift);
    EXPECT_EQ(QPoint(h.Left - m.Left, h.Top - m.Top), c.highlightShift);
    // However deep the copy is, its rectangle never starts at a negative coordinate.
    EXPECT_GE(std::min(h.Left, h.Top), 0) << "a copy above or left starts inside the label";
  }
}

TEST_F(TextLabel, HeightFitsTheLineAndAlignmentPlacesTheOrigin) {
  auto label = Make<TGPLabel>();
  label->SetDepthHighlight(5);  // margin 5 on both sides
  label->RecalcLayout();
  const TGRect m = label->MainRect();
  const int textH = m.Bottom - m.Top;
  // 33 pixels are more than 1.2 line heights: the label shrinks to Trunc(1.2 l).
  EXPECT_EQ(label->Height(), int(1.2 * (textH + 5)));
  // The expected origins are computed with integer division. For example, a width of 142 and a
  // text width of 40 give a centred x of (142 - 5) / 2 - 40 / 2 = 68 - 20 = 48.
  const int tw = TextWidthWithBlank(*label);
  struct Case {
    TAlignment alignment;
    int x;
  } cases[] = {
      {taLeftJustify, 5},
      {taRightJustify, label->Width() - tw},
      // Centred on the rectangle's width alone: the margin of 5 is not added.
      {taCenter, (label->Width() - 5) / 2 - tw / 2},
  };
  for (const Case& c : cases) {
    label->SetAlignment(c.alignment);
    label->RecalcLayout();
    EXPECT_EQ(label->MainOrigin().x(), c.x) << c.alignment;
    // With the highlight 5 up-left, its origin is always 5 left of the main text. The shadow's
    // origin shares the main text's x in every alignment.
    EXPECT_EQ(label->HighlightOrigin().x(), c.x - 5);
    EXPECT_EQ(label->ShadowOrigin().x(), c.x);
  }
}

// An angle of 45 is refused: the angle stays 0 and the default 142 x 33 bounds are unchanged.
TEST_F(TextLabel, RotationSwapsTheSidesAndFitsTheOtherWay) {
  auto label = Make<TGPLabel>();
  label->SetAlignment(taCenter);
  label->SetAngle(45);
  EXPECT_EQ(label->Angle(), 0);
  EXPECT_EQ(label->BoundsRect().size(), QSize(142, 33));

  // A fresh upright label gives the height of one line, which the turned label must match as a
  // width.
  auto upright = Make<TGPLabel>();
  upright->RecalcLayout();
  const int lineHeight = upright->MainRect().Height();  // one line high
  label->SetAngle(90);
  EXPECT_EQ(label->BoundsRect().size(), QSize(33, 142)) << "exchanged before the layout fits it";
  // Turning to 90 degrees also drops the centred alignment back to left.
  EXPECT_EQ(label->Alignment(), taLeftJustify);
  label->RecalcLayout();
  const TGRect m = label->MainRect();
  // Turned up, the line runs the whole height and is one line wide; moved down by
  // Height - (h + 1), it starts a pixel above the top.
  EXPECT_EQ(m.Width(), lineHeight);
  EXPECT_EQ(m.Top, -1);
  EXPECT_EQ(m.Bottom, label->Height() - 1);
  // The turned label fits its width to the line the same way an upright label fits its height: at
  // most Trunc(1.2 x) the line.
  EXPECT_LE(label->Width(), int(1.2 * m.Width()));
  EXPECT_EQ(label->MainOrigin(), QPoint(m.Left, m.Bottom)) << "text runs up from the bottom-left";

  // Back upright on a narrow label: the sides change again.
  label->SetAngle(0);
  EXPECT_GT(label->Width(), label->Height());
}

// Both labels start 300 wide, more than twice the text width. Only at 180 degrees does the layout
// cut the width to 2 x the text width.
TEST_F(TextLabel, OnlyTheUpsideDownLabelShrinksItsWidth) {
  for (int angle : {0, 180}) {
    SCOPED_TRACE(angle);
    auto label = Make<TGPLabel>(QStringLiteral("ab"));
    label->SetBounds(10, 10, 300, 20);
    label->SetAngle(angle);
    label->RecalcLayout();
    const int tw = TextWidthWithBlank(*label);
    // Guards the check below, because the shrink can only be seen if 2 x the text width is below
    // 300.
    ASSERT_LT(2 * tw, 300);
    EXPECT_EQ(label->Width(), angle == 180 ? 2 * tw : 300);
  }
}

TEST_F(TextLabel, ScreenPassesDrawShadowUnderTextAndRotateUpwards) {
  auto label = Make<TGPLabel>(QStringLiteral("HH"));
  label->Font()->SetSize(20);
  label->SetColorShadow(Colors::clRed);
  label->SetDepthShadow(3);
  label->SetBorderStyle(bsSingle);
  label->SetTransparent(false);
  label->SetBackColor(Colors::clYellow);
  // The image is 10 pixels larger than the label, so the column at the label's width must still
  // show the card behind it.
  QImage image = PaintOnCard(*label);
  EXPECT_EQ(image.pixel(label->Width() - 2, 1), 0xFFFFFF00) << "background";
  EXPECT_EQ(image.pixel(0, label->Height() / 2), kBlack) << "border";
  EXPECT_EQ(image.pixel(label->Width(), 1), kCardGreen) << "nothing outside";

  label->SetBorderStyle(bsNone);
  // With the border gone, black comes only from the text, and red comes only from the shadow of
  // depth 3.
  image = PaintOnCard(*label);
  const QRect ink = ColorBox(image, kBlack);
  const QRect red = ColorBox(image, kRed);
  ASSERT_FALSE(red.isEmpty());
  // The shadow shows below and right of the main text.
  EXPECT_EQ(red.right() - ink.right(), 3);
  EXPECT_EQ(red.bottom() - ink.bottom(), 3);

  // The shadow and the background are removed before turning, so the black box below holds the
  // rotated glyphs alone.
  label->SetDepthShadow(0);
  label->SetTransparent(true);
  label->SetAngle(90);
  image = PaintOnCard(*label);
  const QRect up = ColorBox(image, kBlack);
  EXPECT_GT(up.height(), up.width()) << "rotated text stands upright";
}

// The threshold of 24 keeps grey anti-aliased edges of black text from counting as tinted. A copy
// of depth 0, or with depth but no direction, must leave no pixel leaning towards its colour.
TEST_F(TextLabel, CopiesThatDoNotStandOutLeaveNoTintOnScreen) {
  // Pixels of black text on white that lean towards a copy's colour: aqua has
  // green and blue over red, red has red over both.
  auto aqua = [](QRgb p) { return qGreen(p) - qRed(p) > 24 && qBlue(p) - qRed(p) > 24; };
  auto red = [](QRgb p) { return qRed(p) - qGreen(p) > 24 && qRed(p) - qBlue(p) > 24; };
  struct Case {
    const char* name;
    int shadowDepth, highlightDepth;
    TShadowDirection shadow;
    THighlightDirection highlight;
    std::function<bool(QRgb)> tint;
    bool tinted;
  } cases[] = {
      {"default label: aqua highlight of depth 0", 0, 0, sdDownRight, hdUpLeft, aqua, false},
      {"highlight with depth but no direction", 0, 3, sdDownRight, hdNone, aqua, false},
      {"red shadow of depth 0", 0, 0, sdDownRight, hdUpLeft, red, false},
      {"red shadow with depth but no direction", 3, 0, sdNone, hdUpLeft, red, false},
      {"a highlight that stands out shows", 0, 2, sdDownRight, hdUpLeft, aqua, true},
      {"a shadow that stands out shows", 2, 0, sdDownRight, hdUpLeft, red, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto label = Make<TGPLabel>(QStringLiteral("Quillet Cards"));
    label->Font()->SetSize(16);
    label->SetColorShadow(Colors::clRed);
    label->SetDepthShadow(c.shadowDepth);
    label->SetDepthHighlight(c.highlightDepth);
    label->SetDirectionShadow(c.shadow);
    label->SetDirectionHighlight(c.highlight);
    // A white card behind the label makes black text on white, which the tint tests assume.
    const QImage image = PaintObjectOn(*label, 0xFFFFFFFF, true);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += c.tint(image.pixel(x, y));
    // Without drawn text, a count of zero would prove nothing.
    ASSERT_FALSE(DarkBox(image).isEmpty()) << "the text is drawn";
    EXPECT_EQ(count > 0, c.tinted) << count << " tinted pixels";
  }
}

// The printed position is the card corner plus the screen offset in inches, less the printable
// margin, times 600. For the label at (48, 24) with its ink at the label's corner, that gives (1 +
// 0.5 - 0.5) x 600 = 600 across and (0.5 + 0.25 - 0.25) x 600 = 300 down. The tolerance k is one
// screen pixel in device pixels.
TEST_F(TextLabel, PrintedMainTextLandsWhereTheScreenShowsIt) {
  // Card corner at (1, 0.5) in; the page's printable area starts 0.5 in, 0.25 in from the edges.
  auto label = Make<TGPLabel>(QStringLiteral("Hx"));
  label->Font()->SetSize(16);
  label->SetBounds(48, 24, 142, 40);
  label->SetDepthHighlight(4);  // moves the main text by the margin
  label->SetAlignment(taRightJustify);
  label->SetTransparent(false);  // white behind the text on the screen as on paper
  const QImage screen = PaintOnCard(*label);
  const QRect onScreen = DarkBox(screen);
  const QImage page = PrintPage([&](TBaseReport& r) { label->PrintTo(r, 1.0, 0.5); }, QSize(1700, 800));
  const QRect printed = DarkBox(page);
  ASSERT_FALSE(printed.isEmpty());
  const double k = 600.0 / 96;
  const int column = int((1.0 + (48 + onScreen.left()) / 96.0 - 0.5) * 600);
  const int row = int((0.5 + (24 + onScreen.top()) / 96.0 - 0.25) * 600);
  EXPECT_NEAR(printed.left(), column, k);
  EXPECT_NEAR(printed.top(), row, k);
}

// Both copies are red, so any red pixel on the page comes from a copy pass. The highlight keeps
// its default depth, so only the shadow can add red here.
TEST_F(TextLabel, PaperGetsCopiesOnlyWithDepthAndDirectionAndNoStrikeOut) {
  auto label = Make<TGPLabel>(QStringLiteral("Hx"));
  label->Font()->SetSize(16);
  label->SetColorShadow(Colors::clRed);
  label->SetColorHighlight(Colors::clRed);
  label->SetBounds(48, 24, 142, 40);
  auto print = [&] { return PrintPage([&](TBaseReport& r) { label->PrintTo(r, 1.0, 0.5); }); };
  label->SetDepthShadow(3);
  label->SetDirectionShadow(sdNone);
  EXPECT_TRUE(ColorBox(print(), kRed).isEmpty()) << "no shadow pass without a direction";
  label->SetDirectionShadow(sdDownRight);
  EXPECT_FALSE(ColorBox(print(), kRed).isEmpty());
  label->SetDepthShadow(0);

  // The shadow depth is set back to 0 above, so the plain references hold no copies and differ
  // from the strike-out runs only by that style.
  const QImage plain = print();
  const QImage plainScreen = PaintOnCard(*label);
  label->Font()->SetStyle(FontStyleBit(fsStrikeOut));
  EXPECT_EQ(print(), plain) << "strike-out stays on the screen";
  EXPECT_NE(PaintOnCard(*label), plainScreen);
}

// Turned by 90 degrees, the text runs from the bottom of the sheet up, so its ink is taller than
// it is wide.
TEST_F(TextLabel, RotatedPrintRunsUpTheSheet) {
  auto label = Make<TGPLabel>(QStringLiteral("H."));
  label->Font()->SetSize(20);
  label->SetBounds(48, 24, 142, 40);
  label->SetAngle(90);
  const QImage page = PrintPage([&](TBaseReport& r) { label->PrintTo(r, 1.0, 0.5); }, QSize(1300, 1600));
  const QRect ink = DarkBox(page);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), ink.width());
  // The full stop ends the text: at the top, on the baseline side (the right).
  int topInk = -1;
  // The loop keeps the last dark column on the top ink row, that is, the rightmost one.
  for (int x = ink.left(); x <= ink.right(); ++x)
    if (qGray(page.pixel(x, ink.top())) < 128) topInk = x;
  EXPECT_GT(topInk, ink.center().x());
}

// The first 12 entries are common to all objects, and the list is compared from index 12. Index 20
// is the Text entry, eight past that point.
TEST_F(TextLabel, MenusByClass) {
  auto plain = Make<TGPLabel>();
  const TCommandList menu = plain->ContextCommands();
  EXPECT_EQ(Captions(menu).mid(12), QStringList({"-", "Font", "3D Effects", "Alignment", "Transparent",
                                                 "Background Color", "Border", "-", "Text", "-", "Rotation"}));
  EXPECT_EQ(menu[20].Id, kTextItemId);
  EXPECT_EQ(Captions(Submenu(menu, "Alignment")), QStringList({"Left", "Center", "Right"}));
  EXPECT_EQ(Captions(Submenu(menu, "Rotation")),
            QStringList({"No Rotation", "90 Degrees", "180 Degrees", "270 Degrees"}));
  // Check marks follow the label whenever the menu is made.
  plain->SetAlignment(taRightJustify);
  plain->SetBorderStyle(bsSingle);
  plain->SetTransparent(false);
  EXPECT_EQ(CheckedCaptions(Submenu(plain->ContextCommands(), "Alignment")), QStringList{"Right"});
  // Transparent was switched off above, so of the top-level entries only Border carries a check
  // mark.
  EXPECT_EQ(CheckedCaptions(plain->ContextCommands()), QStringList{"Border"});
  // Commands are found and run by id, so the rotation submenu's 90-degree entry sets the angle
  // directly.
  RunCommand(plain->ContextCommands(), "Rotation90");
  EXPECT_EQ(plain->Angle(), 90);

  // A symbol label drops the font, alignment, text and rotation entries and ends with its own
  // selector.
  auto symbol = Make<TGSymbolLabel>(QStringLiteral("["));
  EXPECT_EQ(Captions(symbol->ContextCommands()).mid(12),
            QStringList({"-", "3D Effects", "Transparent", "Background Color", "Border", "-", "Symbol Selector"}));

  // On a panel that is not a business card panel, this class offers no personal information entry,
  // and its menu starts with the common entries.
  auto onOtherPanel = Make<TGBusinessCardLabel>();
  EXPECT_EQ(onOtherPanel->ContextCommands().Find("PersonalInformation"), nullptr);
  EXPECT_EQ(onOtherPanel->ContextCommands()[0].Caption, "Bring To Front");
}

TEST_F(TextLabel, PersonalInformationEntriesCopyTheValueAtThatMoment) {
  TGBusinessCardPanel32 cardPanel;
  cardPanel.PersonalInfo()[0] = QStringLiteral("Ann Smith");
  cardPanel.PersonalInfo()[1] = QStringLiteral("Smith & Sons");
  // A value longer than 255 characters shows in full in the menu, but as a caption it is cut to
  // 255, as the last case shows.
  cardPanel.PersonalInfo()[9] = QString(300, QLatin1Char('9'));
  auto label = std::make_unique<TGBusinessCardLabel>(nullptr);
  label->InitNew();
  label->SetParent(&cardPanel);
  label->Loaded();
  TCommandList menu = label->ContextCommands();
  EXPECT_EQ(menu[0].Id, "PersonalInformation");
  EXPECT_TRUE(menu[1].IsSeparator());
  EXPECT_EQ(Captions(menu[0].Submenu),
            QStringList({"Name\tAnn Smith", "Company\tSmith & Sons", "Title\t", "Address 1\t", "Address 2\t",
                         "Address 3\t", "Phone 1\t", "Phone 2\t", "EMail\t", "Fax\t" + QString(300, QLatin1Char('9'))}));

  struct Case {
    int entry;
    QString caption;
  } cases[] = {{0, "Ann Smith"}, {1, "Smith & Sons"}, {6, ""}, {9, QString(255, QLatin1Char('9'))}};
  for (const Case& c : cases) {
    // Entries are run by the ids PersonalInfo0 to PersonalInfo9. An empty field, such as entry 6,
    // gives an empty caption.
    RunCommand(menu, QStringLiteral("PersonalInfo%1").arg(c.entry));
    EXPECT_EQ(label->Caption(), c.caption);
  }
  EXPECT_GT(label->Width(), 142) << "grown to the long value";

  // A later change reaches the menu when it opens again, not the label.
  cardPanel.PersonalInfo()[0] = QStringLiteral("Bob Jones");
  menu = label->ContextCommands();
  EXPECT_EQ(menu[0].Submenu[0].Caption, "Name\tBob Jones");
  EXPECT_EQ(label->Caption(), QString(255, QLatin1Char('9')));
  // The value comes from the panel's field at the moment of choice, not from
  // what the entry shows.
  cardPanel.PersonalInfo()[0] = QStringLiteral("Carol && Co");
  RunCommand(menu, "PersonalInfo0");
  EXPECT_EQ(label->Caption(), "Carol && Co");
  label->SetParent(nullptr);
}

TEST_F(TextLabel, SymbolKeepsItsGlyphSizeAndIgnoresThePanelFont) {
  auto symbol = Make<TGSymbolLabel>(QStringLiteral("["));
  symbol->SetBounds(10, 10, 20, 20);
  QImage image(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&image);
  SelectCardFont(canvas, *symbol->Font(), 1.0f);
  const QString glyph = symbol->DrawnCaption();
  // The symbol's size is 1.1 times its glyph's measured width and height at zoom 1, truncated.
  const QSize expected(int(canvas.TextWidth(glyph) * 1.1), int(canvas.TextHeight(glyph) * 1.1));
  EXPECT_EQ(symbol->BoundsRect().size(), expected);
  // Any other size set later is replaced by the glyph size.
  symbol->SetBounds(10, 10, 200, 90);
  EXPECT_EQ(symbol->BoundsRect().size(), expected) << "snaps back";

  TFont arial;
  arial.SetName(QStringLiteral("Arial"));
  // Applying another font must leave the symbol's face unchanged.
  symbol->ApplyFont(&arial);
  EXPECT_EQ(symbol->Font()->Name(), "WingDings");
}

TEST_F(TextLabel, EveryWingDingsCodeDrawsAGlyph) {
  // The box a face draws for a character it lacks.
  auto draw = [](const QString& face, const QString& text) {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Font.Name = face;
    canvas.Font.Height = -28;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(4, 4, text);
    return image;
  };
  const QString face = SymbolFont::DrawingFace(QStringLiteral("WingDings"));
  // Drawn once, this image is the reference against which every code's rendering is compared.
  const QImage missing = draw(face, QString(QChar(0xE000)));
  QImage probe(1, 1, QImage::Format_RGB32);
  TCanvas canvas(&probe);
  canvas.Font.Name = face;
  QFontMetrics metrics(canvas.CurrentQFont());
  QStringList empty;
  // A code counts as drawn only if the face reports its mapped character, the rendering differs
  // from the missing-glyph box, and some pixel is dark. Every failing code is collected so one
  // message lists them all.
  for (int code = 33; code <= 255; ++code) {
    if (code == 127) continue;  // the face has no glyph there
    const QString text = SymbolFont::DrawingText(QStringLiteral("WingDings"), QString(QChar(char16_t(code))));
    const QImage glyph = draw(face, text);
    if (!metrics.inFontUcs4(text.toUcs4().value(0)) || glyph == missing || DarkBox(glyph).isEmpty())
      empty << QString::number(code);
  }
  EXPECT_TRUE(empty.isEmpty()) << "codes without a glyph: " << empty.join(' ').toStdString();
  EXPECT_EQ(SymbolFont::WingDingsCharacter(0x5B), U'\u262F') << "'[' is the yin yang";
}

TEST_F(TextLabel, SymbolShowsTheSameGlyphAfterTheCardIsRead) {
  auto symbol = Make<TGSymbolLabel>(QStringLiteral("["));
  symbol->SetBounds(20, 20, 50, 50);  // placed: snaps to its glyph
  const QImage before = PaintOnCard(*symbol);
  EXPECT_FALSE(ColorBox(before, kBlack).isEmpty());
  QBuffer memory;
  memory.open(QIODevice::ReadWrite);
  // The same filer writes and reads, so the round trip covers the stored form of a symbol label.
  TGLabelObjectFiler filer(&TGGraphicControl::StaticClassInfo());
  filer.WriteObjects(&memory, {symbol.get()});
  // The buffer must be rewound, or reading would start after what was just written.
  memory.seek(0);
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TGSymbolLabel* read = nullptr;
  // Each object read is passed to the callback, and only a symbol label is kept.
  filer.ReadObjects(&memory, owner.get(), &panel, [&](TComponent* c) { read = dynamic_cast<TGSymbolLabel*>(c); });
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Caption(), "[");
  // The object read back must paint pixel for pixel like the original, so its caption, glyph and
  // snapped size all survived.
  EXPECT_EQ(PaintOnCard(*read), before);
  read->SetParent(nullptr);
}

}  // namespace
