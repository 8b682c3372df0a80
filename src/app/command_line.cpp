#include "app/command_line.h"

#include <QBuffer>
#include <QFileInfo>

#include "document/card_file.h"
#include "document/component_stream.h"
#include "document/object_text.h"
#include "objects/card_classes.h"
#include "platform/exceptions.h"
#include "surface/graphic_control.h"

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

}  // namespace

bool IsCommandLineVerb(const QStringList& args) {
  return !args.isEmpty() && (args[0] == QLatin1String("dump") || args[0] == QLatin1String("resave"));
}

int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString verb = args.value(0);
  try {
    if (verb == QLatin1String("dump") && args.size() == 2) return Dump(args[1], out);
    if (verb == QLatin1String("resave") && args.size() == 3) return Resave(args[1], args[2]);
  } catch (const Exception& e) {
    out << e.ClassName() << ": " << e.Message() << '\n';
    return 1;
  }
  err << "usage: quillet dump CARD.QLT\n"
         "       quillet resave IN.QLT OUT.QLT\n";
  return 2;
}
