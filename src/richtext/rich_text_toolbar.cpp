/*
 * Builds a toolbar bound to one QTextEdit. Each control's handler builds a partial QTextCharFormat
 * and hands it to Merge, or sets the block alignment. The editor's format and cursor signals drive
 * ShowFormat and ShowAlignment, which set the controls from the text at the cursor. Buttons are
 * looked up again by object name, so the names given to AddButton are the ones ShowFormat,
 * ShowAlignment and Button depend on. The colour button does nothing until the owner sets
 * ChooseColor.
 */
#include "richtext/rich_text_toolbar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

TRichTextToolbar::TRichTextToolbar(QTextEdit* editor, QWidget* parent)
    : QToolBar(parent), editor_(editor), fontName_(new QFontComboBox(this)), fontSize_(new QComboBox(this)) {
  setObjectName(QStringLiteral("FormatBar"));
  fontName_->setObjectName(QStringLiteral("FontName"));
  fontName_->setToolTip(tr("Font"));
  fontName_->setMaximumWidth(200);
  addWidget(fontName_);
  fontSize_->setObjectName(QStringLiteral("FontSize"));
  fontSize_->setEditable(true);
  fontSize_->setToolTip(tr("Font size"));
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    fontSize_->addItem(QString::number(size));
  addWidget(fontSize_);
  connect(fontName_, &QFontComboBox::textActivated, this, [this](const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    Merge(f);
  });
  connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
    bool ok = false;
    const qreal size = text.toDouble(&ok);
    // Text that is not a number, or a size outside 1 to 1638 points, is ignored and the editor is
    // left unchanged.
    if (!ok || size < 1 || size > 1638) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    Merge(f);
  });

  QToolButton* color = AddButton(QStringLiteral("FontColor"), tr("Colour"), tr("Font colour"), false);
  connect(color, &QToolButton::clicked, this, [this] {
    // The dialog starts from the colour at the cursor, and ChooseColor writes the choice back into
    // c.
    QColor c = editor_->currentCharFormat().foreground().color();
    if (!ChooseColor || !ChooseColor(c)) return;
    QTextCharFormat f;
    f.setForeground(c);
    Merge(f);
  });
  addSeparator();
  // Normal clears only weight, italic and underline; size, family, colour and strike-out are kept.
  QToolButton* normal = AddButton(QStringLiteral("Normal"), tr("N"), tr("Normal"), false);
  connect(normal, &QToolButton::clicked, this, [this] {
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    Merge(f);
  });
  // The button is checkable, so clicked carries its new checked state, and unchecking sets the
  // weight back to normal.
  connect(AddButton(QStringLiteral("Bold"), tr("B"), tr("Bold"), true), &QToolButton::clicked, this, [this](bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    Merge(f);
  });
  connect(AddButton(QStringLiteral("Italic"), tr("I"), tr("Italic"), true), &QToolButton::clicked, this,
          [this](bool on) {
            QTextCharFormat f;
            f.setFontItalic(on);
            Merge(f);
          });
  connect(AddButton(QStringLiteral("Underline"), tr("U"), tr("Underline"), true), &QToolButton::clicked, this,
          [this](bool on) {
            QTextCharFormat f;
            f.setFontUnderline(on);
            Merge(f);
          });
  addSeparator();
  // The order of this table is the order of the buttons on the toolbar.
  const struct {
    const char* name;
    const char* text;
    Qt::Alignment align;
  } alignments[] = {{"AlignLeft", "Left", Qt::AlignLeft},
                    {"AlignRight", "Right", Qt::AlignRight},
                    {"AlignJustify", "Justify", Qt::AlignJustify},
                    {"AlignCenter", "Centre", Qt::AlignHCenter}};
  for (const auto& a : alignments) {
    // The alignment is copied out so that the lambda captures a value rather than a reference to
    // the loop variable.
    const Qt::Alignment align = a.align;
    connect(AddButton(QString::fromLatin1(a.name), tr(a.text), tr(a.text), true), &QToolButton::clicked, this,
            [this, align] {
              editor_->setAlignment(align);
              ShowAlignment();
            });
  }
  addSeparator();
  connect(AddButton(QStringLiteral("Copy"), tr("Copy"), tr("Copy"), false), &QToolButton::clicked, editor_,
          &QTextEdit::copy);
  connect(AddButton(QStringLiteral("Cut"), tr("Cut"), tr("Cut"), false), &QToolButton::clicked, editor_,
          &QTextEdit::cut);
  connect(AddButton(QStringLiteral("Paste"), tr("Paste"), tr("Paste"), false), &QToolButton::clicked, editor_,
          &QTextEdit::paste);

  // These keep the controls in step as the cursor moves or the format at the cursor changes.
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, &TRichTextToolbar::ShowFormat);
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &TRichTextToolbar::ShowAlignment);
  // The controls are set once here, because the signals only fire on later changes.
  ShowFormat(editor_->currentCharFormat());
  ShowAlignment();
}

QToolButton* TRichTextToolbar::AddButton(const QString& name, const QString& text, const QString& tip,
                                         bool checkable) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(tip);
  button->setCheckable(checkable);
  button->setFocusPolicy(Qt::NoFocus);  // the editor keeps the focus and its selection
  addWidget(button);
  return button;
}

// Returns null when no button has that name; ShowFormat and ShowAlignment dereference the result
// without checking, so the names must match those given to AddButton.
QToolButton* TRichTextToolbar::Button(const QString& name) const { return findChild<QToolButton*>(name); }

void TRichTextToolbar::Merge(const QTextCharFormat& format) {
  // Applies to the selection, or else to what is typed next.
  editor_->mergeCurrentCharFormat(format);
  // Focus goes back to the editor, so typing continues with the new format.
  editor_->setFocus();
}

void TRichTextToolbar::ShowFormat(const QTextCharFormat& format) {
  const QFont font = format.font();
  // Signals are held back while the font is set from the editor, so listeners see only the user's
  // own choices.
  fontName_->blockSignals(true);
  fontName_->setCurrentFont(font);
  fontName_->blockSignals(false);
  // Setting the edit text does not emit textActivated, so showing the size does not merge it back
  // into the editor.
  fontSize_->setEditText(QString::number(font.pointSizeF()));
  Button(QStringLiteral("Bold"))->setChecked(font.bold());
  Button(QStringLiteral("Italic"))->setChecked(font.italic());
  Button(QStringLiteral("Underline"))->setChecked(font.underline());
}

void TRichTextToolbar::ShowAlignment() {
  // Only the horizontal bits are compared. A block with no alignment bits shows as Left, and Left
  // is unchecked once any of the other three bits is set.
  const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
  Button(QStringLiteral("AlignLeft"))->setChecked(!(a & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)));
  Button(QStringLiteral("AlignRight"))->setChecked((a & Qt::AlignRight) && !(a & Qt::AlignJustify));
  Button(QStringLiteral("AlignJustify"))->setChecked(a & Qt::AlignJustify);
  Button(QStringLiteral("AlignCenter"))->setChecked(a & Qt::AlignHCenter);
}
