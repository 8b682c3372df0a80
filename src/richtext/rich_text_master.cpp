/*
 * Keeps a private, undo-free clone of a rich-text document and paints its first page into any
 * painter, at a zoom given in percent. SetDocument supplies the content and PaintFirstPage lays it
 * out, finds where the first page ends, clips to it and draws. FindMasterRichText finds such an
 * object among the components of an object's owners, nearest owner first.
 */
#include "richtext/rich_text_master.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>

TRichTextMaster::TRichTextMaster(TComponent* owner)
    : TComponent(owner), doc_(std::make_unique<QTextDocument>()) {
  SetName(QString::fromLatin1(kMasterRichTextName));
}

void TRichTextMaster::SetDocument(const QTextDocument& doc) {
  doc_.reset(doc.clone());
  doc_->setUndoRedoEnabled(false);
}

void TRichTextMaster::PaintFirstPage(QPainter& painter, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const qreal scale = zoom_ / 100.0;
  // The layout width is in unscaled units, so after painter.scale the text spans width pixels: for
  // example, width 400 at zoom 200 lays out to 200 units, which then draw 400 pixels wide.
  doc_->setTextWidth(width / scale);
  qreal pageHeight = height / scale;
  // The search starts at the second block, so a break forced before the first block cannot shorten
  // the page; the first later block with a forced break ends the page at its top.
  for (QTextBlock block = doc_->begin().next(); block.isValid(); block = block.next()) {
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
      pageHeight = qMin(pageHeight, doc_->documentLayout()->blockBoundingRect(block).top());
      break;
    }
  }
  painter.save();
  // The clip is in device pixels: the page height scaled back up, never taller than height.
  painter.setClipRect(QRectF(0, 0, width, qMin<qreal>(height, pageHeight * scale)), Qt::IntersectClip);
  painter.scale(scale, scale);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(0, 0, width / scale, pageHeight);
  context.palette.setColor(QPalette::Text, Qt::black);
  doc_->documentLayout()->draw(&painter, context);
  painter.restore();
}

TRichTextMaster* FindMasterRichText(const TComponent* object) {
  // The object itself is not searched, only its owners, and the first owner holding a match wins.
  for (const TComponent* owner = object ? object->Owner() : nullptr; owner; owner = owner->Owner())
    for (TComponent* c : owner->Components())
      if (auto* master = dynamic_cast<TRichTextMaster*>(c);
          master && master->Name().toUpper() == QString::fromLatin1(kMasterRichTextName).toUpper())
        return master;
  return nullptr;
}
