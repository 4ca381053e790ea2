#pragma once

#include <QByteArray>

#include <memory>

class QPrinter;

// The printer setup string of a document: our serialisation of a printer's page layout (paper,
// orientation, margins and their unit, layout mode) and of its printer's name, as compact JSON
// in UTF-8. Documents carry it Base64-encoded with the platform word "Linux ".
namespace PrinterSetupString {

QByteArray Get(const QPrinter& printer);

// Gives the printer the name and page layout of the string. False when the string is not one
// of ours or the printer refuses the layout; the printer may then have taken the name already,
// so callers apply it to a fresh printer and drop that printer on false.
bool Set(QPrinter& printer, const QByteArray& setupString);

// A new printer with the printer's setup string, output format and file; a default one for none.
std::shared_ptr<QPrinter> Copy(const std::shared_ptr<QPrinter>& printer);

} // namespace PrinterSetupString
