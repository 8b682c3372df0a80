#include "app/command_line.h"

#include <QBuffer>
#include <QFileInfo>

#include "document/card_file.h"
#include "document/component_stream.h"
#include "document/object_text.h"
#include "objects/card_classes.h"
#include "platform/exceptions.h"
#include "app/settings.h"
#include "platform/screen.h"
#include "surface/business_card_panel.h"
#include "surface/card_scene.h"
#include "surface/zoom_scope.h"
#include "surface/graphic_control.h"

#include <QImage>
#include <cmath>

namespace {

// A card read off-screen: the owner and container its objects belong to.
struct LoadedCard {
  TComponent owner{nullptr};
  TControlContainer panel;
};

void LoadCard(LoadedCard& card, const QString& path) {
  if (!QFileInfo(path).isFile()) throw EFilerError(QStringLiteral("Cannot open file \"%1\"").arg(path));
  RegisterCardClasses();
  TGLabelObjectFiler(&TGGraphicControl::StaticClassInfo()).LoadPanel(&card.owner, &card.panel, path);
}

int Dump(const QString& path, QTextStream& out) {
  LoadedCard card;
  LoadCard(card, path);
  for (TControl* object : card.panel.Controls()) {
    QByteArray record;
    QBuffer buffer(&record);
    buffer.open(QIODevice::WriteOnly);
    {
      TWriter writer(&buffer);
      writer.WriteComponent(object);
      writer.FlushBuffer();
    }
    out << ObjectRecordToText(record);
  }
  return 0;
}

int Resave(const QString& in, const QString& outPath) {
  LoadedCard card;
  LoadCard(card, in);
  TGLabelObjectFiler().SavePanel(card.panel, outPath);
  return 0;
}

// The card as the designer shows it (background, objects, outline; no selection
// and no grid), at the card layout's size and the given zoom.
int Render(const QString& path, const QString& png, float zoom) {
  if (!QFileInfo(path).isFile()) throw EFilerError(QStringLiteral("Cannot open file \"%1\"").arg(path));
  TComponent owner(nullptr);
  TGBusinessCardPanel32::ClassRegistration = RegisterCardClasses;
  TGBusinessCardPanel32 panel(&owner);
  panel.SetDrawOutline(true);
  panel.SetShape(lsRectangle);
  const TCardLayout layout = LoadPreferences().Layout;
  panel.resize(CardSizeInPixels(layout, ScreenPixelsPerInch()));
  panel.LoadCardFile(path);
  QImage image;
  {
    TZoomScope zoomed(panel, zoom);
    image = RenderCard(panel);
  }
  panel.ClearObjects();
  if (!image.save(png, "PNG")) throw EWriteError(QStringLiteral("Cannot write \"%1\"").arg(png));
  return 0;
}

}  // namespace

bool IsCommandLineVerb(const QStringList& args) {
  return !args.isEmpty() && (args[0] == QLatin1String("dump") || args[0] == QLatin1String("resave") ||
                             args[0] == QLatin1String("render"));
}

int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString verb = args.value(0);
  try {
    if (verb == QLatin1String("dump") && args.size() == 2) return Dump(args[1], out);
    if (verb == QLatin1String("resave") && args.size() == 3) return Resave(args[1], args[2]);
    if (verb == QLatin1String("render") && (args.size() == 4 || args.size() == 6) && args[2] == QLatin1String("--png")) {
      float zoom = 1.0f;
      if (args.size() == 6) {
        bool ok = false;
        zoom = args[5].toFloat(&ok);
        if (args[4] != QLatin1String("--zoom") || !ok || zoom < 0.1f || zoom > 10.0f) zoom = -1.0f;
      }
      if (zoom > 0) return Render(args[1], args[3], zoom);
    }
  } catch (const Exception& e) {
    out << e.ClassName() << ": " << e.Message() << '\n';
    return 1;
  }
  err << "usage: quillet dump CARD.QLT\n"
         "       quillet resave IN.QLT OUT.QLT\n"
         "       quillet render CARD.QLT --png OUT.png [--zoom Z]\n";
  return 2;
}
