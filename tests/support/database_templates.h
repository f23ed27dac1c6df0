#pragma once
// The databases the build makes from db/schema and db/demo for the tests to copy (the log file lies beside
// each, "x-log.db").
#include <QDate>
#include <QString>

namespace korva::test {

QString schemaTemplate();
QString demoTemplate();
// The day the build made the demo plant for: its rows are dated from it.
QDate demoTemplateDay();
// The demo plant for the server's day: the build's, or on a later day one made for that day (once).
QString demoTemplateForToday();

// Copies a database and its log file.
void copyDatabase(const QString& from, const QString& to);

}  // namespace korva::test
