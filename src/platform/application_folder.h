#pragma once
// The program's own folder: the settings file, the clipboard file and the folders
// "saved", "bg" and "bmbrush" live in or below it. $QUILLET_HOME when set (tests
// set it to a temporary folder), else the per-user data folder. Ends with "/".
#include <QString>

QString ApplicationFolder();
// A sub-folder or file of the program's folder, found without regard to the case
// of its name (so "bg" and "BG" are one folder); the given spelling if none exists.
QString ApplicationPath(const QString& name);
