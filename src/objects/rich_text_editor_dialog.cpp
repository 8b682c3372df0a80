/*
 * Builds the rich text editor dialog: a toolbar bound to a transparent QTextEdit inside a boxed,
 * coloured panel, which sits in a centring scroll area, with Ok, Cancel, Help and what's-this
 * buttons below. Callers set the panel size and colour before running the dialog. The panel is
 * hidden at construction and shown, with focus moved to the editor, by showEvent. Colour picks
 * from the toolbar go through the application's colour dialog.
 */
#include "objects/rich_text_editor_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/color.h"
#include "platform/help_hooks.h"
#include "platform/ui.h"
#include "richtext/rich_text_toolbar.h"

TRichTextLabelEditor::TRichTextLabelEditor(QWidget* parent)
    : QDialog(parent), scroll_(new QScrollArea(this)), panel_(new QFrame), editor_(new QTextEdit(panel_)) {
  setWindowTitle(QStringLiteral("Rich Text Editor"));
  setObjectName(QStringLiteral("TRichTextLabelEditor"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  editor_->setObjectName(QStringLiteral("RichEdit"));
  editor_->setFrameShape(QFrame::NoFrame);
  // The editor never scrolls itself; the scroll area scrolls the whole panel when the panel is
  // larger than the view.
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab inserts a tab in the text instead of moving focus.
  editor_->setTabChangesFocus(false);
  editor_->setAcceptRichText(true);
  editor_->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
  // Transparent: the panel's colour shows behind the text.
  editor_->viewport()->setAutoFillBackground(false);
  editor_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));

  toolbar_ = new TRichTextToolbar(editor_, this);
  // Converts the colour to TColor for the dialog and back again. On cancel it returns false and
  // leaves color unchanged.
  toolbar_->ChooseColor = [this](QColor& color) {
    TColor c = FromQColor(color);
    if (!Ui::Get().ChooseColor(this, c)) return false;
    color = ToQColor(c);
    return true;
  };
  layout->addWidget(toolbar_);

  panel_->setObjectName(QStringLiteral("EditingPanel"));
  panel_->setFrameShape(QFrame::Box);
  panel_->setLineWidth(1);
  panel_->setAutoFillBackground(true);
  SetPanelColor(Qt::white);
  auto* panelLayout = new QVBoxLayout(panel_);
  panelLayout->setContentsMargins(1, 1, 1, 1);
  panelLayout->addWidget(editor_);
  panel_->hide();  // shown when the dialog shows
  scroll_->setWidget(panel_);
  // The panel keeps the size SetPanelSize gives it instead of following the view, and stays
  // centred.
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignCenter);
  layout->addWidget(scroll_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(8, 4, 8, 8);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("OkBtn"));
  // No button is default or auto-default, so pressing Enter does not close the dialog.
  ok->setDefault(false);
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("HelpBtn"));
  help->setAutoDefault(false);
  connect(help, &QPushButton::clicked, this, [] { OpenHelpTopic(40013); });
  bottom->addStretch(1);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  bottom->addWidget(help);
  bottom->addWidget(NewWhatsThisButton(this));
  layout->addLayout(bottom);
  // Wide enough for the whole toolbar.
  resize(qMax(560, toolbar_->sizeHint().width() + 16), 360);
  CenterOverMainWindow(*this);
}

void TRichTextLabelEditor::SetPanelSize(int width, int height) {
  panel_->resize(width, height);
  // Lines break at the object's width, as the object shows them.
  editor_->setLineWrapMode(QTextEdit::FixedPixelWidth);
  // With a panel 215 wide, lines break at 190. The width is clamped to at least 1 for panels no
  // wider than the margin.
  editor_->setLineWrapColumnOrWidth(qMax(1, width - kRichEditMargin));
}

void TRichTextLabelEditor::SetPanelColor(const QColor& color) {
  // The Window role is the colour that autoFillBackground paints, and it shows through the
  // transparent editor.
  QPalette palette = panel_->palette();
  palette.setColor(QPalette::Window, color);
  panel_->setPalette(palette);
}

void TRichTextLabelEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  panel_->show();
  editor_->setFocus();
}
