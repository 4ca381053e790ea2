#pragma once

#include <QImage>
#include <QString>

#include <memory>

class PageSetup;
class QMimeData;
class QPainter;
class QPrinter;
class QWidget;

// Confirmations, printer setup, PDF pictures and other calls into the desktop.
namespace Globals {

// Asks with the message and explanation; neither button is the default. Empty captions
// give "OK" and "Cancel". True unless the user pressed the cancel button.
bool ConfirmAction(const QString& message, const QString& explanation,
                   const QString& actionCaption, const QString& cancelCaption);
// Asks whether the existing file or folder may be replaced; false without asking for "".
bool WantToReplaceFolderItem(const QString& item);

// Makes sure the caller has a printer setup (a new default one when it has none) and a
// page setup (made from the printer setup when it has none; an existing one is kept).
// With showDialog the page-setup dialog comes first; cancelling it gives the caller back
// its previous printer setup (none, if it had none), leaves the page setup and returns false.
bool InitNewPrinterSetup(std::shared_ptr<QPrinter>& printerSetup, std::shared_ptr<PageSetup>& pageSetup,
                         bool showDialog, QWidget* parent);

// Shows the print dialog and returns a painter begun on the printer, registered as printer
// graphics; nullptr when the user cancelled or printing could not start. The caller
// unregisters it before ending it.
std::unique_ptr<QPainter> RegisterNewPrinterGraphics(QPrinter& printerSetup, QWidget* parent);
bool IsPrinterGraphics(const QPainter* graphics);
// Removes one registration of the painter; nothing for nullptr or an unknown painter.
void UnRegisterPrinterGraphics(const QPainter* graphics);

// The first page of PDF data on the clipboard, in a drag, or in raw bytes, as a picture
// one pixel per point; a null image when there is no PDF or it cannot be read.
QImage GetPDFImageFromClipboard();
QImage GetPDFImageFromDragItem(const QMimeData* dragItem);
QImage GetPDFImageFromMacData(const QByteArray& data);

// Opens the file with the desktop's default application (the path is never a shell text).
void LaunchHack(const QString& item);

// Outlines the rectangle so that it covers exactly width x height pixels.
void DrawRectHack(QPainter& graphics, int x, int y, int width, int height);

} // namespace Globals
