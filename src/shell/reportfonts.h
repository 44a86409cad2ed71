#pragma once
// The fonts of the lab report: DejaVu Sans for its text and DejaVu Sans Mono
// for what was typed, taken from their own files, so that a report looks the
// same on every machine whatever other fonts it has and whatever the
// system's font configuration prefers.

#include <QString>

// The families the report names.
inline const QString kReportSans = QStringLiteral("DejaVu Sans");
inline const QString kReportMono = QStringLiteral("DejaVu Sans Mono");

// Loads the two families' files (regular, bold, oblique, bold oblique) into
// the program's font database, once; later calls return at once. True when
// both families came from their files (false leaves the system's choice).
bool LoadReportFonts();

// The style sheet of the report's document: its text in DejaVu Sans (what is
// inside an element inherits it), code, preformatted and typewriter text in
// DejaVu Sans Mono.
QString ReportStyleSheet();
