/*
 * Returns the fixed resolution when one is set, otherwise the primary screen's rounded logical
 * DPI, otherwise 96.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int g_fixedPpi = 0;
}

int ScreenPixelsPerInch() {
  if (g_fixedPpi > 0) return g_fixedPpi;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* screen = app->primaryScreen()) {
      const int ppi = qRound(screen->logicalDotsPerInch());
      // Readings outside 48 to 480 are ignored.
      if (ppi >= 48 && ppi <= 480) return ppi;
    }
  }
  return 96;
}

void SetScreenPixelsPerInch(int ppi) { g_fixedPpi = ppi; }
