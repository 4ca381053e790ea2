#pragma once

#include <QString>

#include <memory>

class PageSetup;
class QPrinter;
class SaveSource;
class UberWriteable;

// The envelope of every document the application writes: the XML declaration, the root element
// with the program version, for project documents the printer setup and page margins, then the
// quiz body, then the end tag. The document window writes it through HandleSaveCore and reads
// the printer setup and margins back with ReadPageSetup when it opens a document.
namespace DocumentEnvelope {

// The root names, which are also the kinds of folder the folder writer makes.
inline QString ProjectDocumentKind() { return QStringLiteral("VeltraneDoc"); }
inline QString WebQuizDocumentKind() { return QStringLiteral("VeltraneLiveDoc"); }

inline QString xmlTag_PageSetupString() { return QStringLiteral("PageSetupString"); }
inline QString xmlParam_platform() { return QStringLiteral("platform"); }
inline QString xmlTag_MarginPoints() { return QStringLiteral("MarginPoints"); }
inline QString xmlParam_top() { return QStringLiteral("top"); }
inline QString xmlParam_left() { return QStringLiteral("left"); }
inline QString xmlParam_right() { return QStringLiteral("right"); }
inline QString xmlParam_bottom() { return QStringLiteral("bottom"); }

// Margins read from a document must leave at least this much of the paper printable, across
// and down, in points.
inline constexpr int kMinimumPrintablePoints = 72;

// Writes the envelope and the source's quiz body line by line. The printer setup and margins
// go only into a project document (rootName "VeltraneDoc"): those the source kept from the
// document it opened, else its own when it has a printer setup. Checks nothing: the caller asks
// the writer afterwards.
void HandleSaveCore(UberWriteable& writer, const QString& rootName, SaveSource& source);

// The printer setup and page setup that the document text (the content of its root element)
// carries. Only a PageSetupString written on this platform counts, and only when it decodes;
// its MarginPoints then set the margins (defaults 18, 18, 40 and 18 for a missing top, left,
// bottom or right), each at least 0, or are ignored when they would leave less than
// kMinimumPrintablePoints printable. On true both outputs are new objects; on false neither
// output was touched.
bool ReadPageSetup(const QString& text, std::shared_ptr<QPrinter>& printerSetup,
                   std::shared_ptr<PageSetup>& pageSetup);
// The PageSetupString element and the MarginPoints tag of the document text exactly as written,
// one a line, for a document whose page setup ReadPageSetup did not take (another platform's):
// the window keeps them to write them back. "" when the text carries neither whole.
QString KeptPageSetup(const QString& text);

} // namespace DocumentEnvelope
