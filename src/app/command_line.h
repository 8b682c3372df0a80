#pragma once
// The command-line verbs that work without the designer window.
#include <QStringList>
#include <QTextStream>

// True when args (without the program name) start with a verb handled here.
bool IsCommandLineVerb(const QStringList& args);
// Runs the verb; returns the process exit status.
int RunCommandLine(const QStringList& args, QTextStream& out, QTextStream& err);
