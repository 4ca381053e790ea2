/*
 * Turns a printer's name and page layout into compact JSON and applies such JSON to a printer
 * again. Get writes the fields; Set checks format and version, has ReadLayout rebuild the layout
 * through ReadPageSize and NonNegative, and touches the printer once that has succeeded. The
 * readers answer nullopt at the first field they need that is missing, of the wrong type or out of
 * range, so a faulty string is refused whole, not patched with defaults. Copy chains Get and Set
 * to clone a printer.
 */
#include "docwindow/printersetupstring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace PrinterSetupString {

namespace {

const QString kFormat = u"VeltranePrinterSetup"_s;
constexpr int kVersion = 1;

// A missing key arrives as an undefined value and is refused like a string or a boolean. Zero
// passes, which suits margins; a caller that needs more than zero tests for it.
std::optional<double> NonNegative(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < 0)
        return std::nullopt;
    return number;
}

std::optional<QPageSize> ReadPageSize(const QJsonObject& object)
{
    const QJsonValue id = object.value(u"id"_s);
    if (!id.isDouble())
        return std::nullopt;
    // toInt answers its default for a number that is not whole, so an id of 3.5 becomes -1 and
    // fails the range test instead of being cut to 3.
    const int idNumber = id.toInt(-1);
    if (idNumber < 0 || idNumber > int(QPageSize::LastPageSize))
        return std::nullopt;
    // A standard id settles the size by itself: the stored name, width and height are read for a
    // custom one alone.
    if (idNumber != int(QPageSize::Custom))
        return QPageSize(QPageSize::PageSizeId(idNumber));
    const std::optional<double> width = NonNegative(object.value(u"width"_s));
    const std::optional<double> height = NonNegative(object.value(u"height"_s));
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    // In points, as Get writes them, whatever unit the margins use. ExactMatch keeps a custom size
    // custom unless it equals a standard one, where a fuzzy match could swap in a near neighbour.
    const QPageSize size(QSizeF(*width, *height), QPageSize::Point, object.value(u"name"_s).toString(),
                         QPageSize::ExactMatch);
    if (!size.isValid())
        return std::nullopt;
    return size;
}

std::optional<QPageLayout> ReadLayout(const QJsonObject& root)
{
    const std::optional<QPageSize> pageSize = ReadPageSize(root.value(u"pageSize"_s).toObject());
    if (!pageSize)
        return std::nullopt;
    const QString orientation = root.value(u"orientation"_s).toString();
    if (orientation != u"portrait"_s && orientation != u"landscape"_s)
        return std::nullopt;
    const QJsonValue units = root.value(u"units"_s);
    const int unitNumber = units.isDouble() ? units.toInt(-1) : -1;
    if (unitNumber < int(QPageLayout::Millimeter) || unitNumber > int(QPageLayout::Cicero))
        return std::nullopt;
    const QJsonArray margins = root.value(u"margins"_s).toArray();
    if (margins.size() != 4)
        return std::nullopt;
    // The order is left, top, right, bottom, the same as in Get and in the QMarginsF below: 10,
    // 20, 30, 40 gives a right margin of 30 in the layout's unit.
    double edges[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> edge = NonNegative(margins.at(i));
        if (!edge)
            return std::nullopt;
        edges[i] = *edge;
    }
    const QString mode = root.value(u"mode"_s).toString();
    if (mode != u"standard"_s && mode != u"fullPage"_s)
        return std::nullopt;
    QPageLayout layout(*pageSize,
                       orientation == u"landscape"_s ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(edges[0], edges[1], edges[2], edges[3]), QPageLayout::Unit(unitNumber));
    layout.setMode(mode == u"fullPage"_s ? QPageLayout::FullPageMode : QPageLayout::StandardMode);
    if (!layout.isValid())
        return std::nullopt;
    return layout;
}

} // namespace

QByteArray Get(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QPageSize pageSize = layout.pageSize();
    const QSizeF points = pageSize.size(QPageSize::Point);
    const QMarginsF margins = layout.margins();
    QJsonObject root;
    root.insert(u"format"_s, kFormat);
    root.insert(u"version"_s, kVersion);
    root.insert(u"printer"_s, printer.printerName());
    root.insert(u"pageSize"_s, QJsonObject{{u"id"_s, int(pageSize.id())},
                                           {u"name"_s, pageSize.name()},
                                           {u"width"_s, points.width()},
                                           {u"height"_s, points.height()}});
    root.insert(u"orientation"_s, layout.orientation() == QPageLayout::Landscape ? u"landscape"_s : u"portrait"_s);
    root.insert(u"units"_s, int(layout.units()));
    root.insert(u"margins"_s, QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()});
    root.insert(u"mode"_s, layout.mode() == QPageLayout::FullPageMode ? u"fullPage"_s : u"standard"_s);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool Set(QPrinter& printer, const QByteArray& setupString)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(setupString, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    // A missing version reads as -1, so it fails here like any version but kVersion.
    if (root.value(u"format"_s).toString() != kFormat || root.value(u"version"_s).toInt(-1) != kVersion)
        return false;
    const QJsonValue name = root.value(u"printer"_s);
    if (!name.isString())
        return false;
    // Read in full before the printer is touched, so a malformed layout leaves the printer's name
    // and settings as they were.
    const std::optional<QPageLayout> layout = ReadLayout(root);
    if (!layout)
        return false;
    // The printer comes first: choosing it resets the page layout to its own defaults.
    if (!name.toString().isEmpty() && name.toString() != printer.printerName())
        printer.setPrinterName(name.toString());
    return printer.setPageLayout(*layout);
}

std::shared_ptr<QPrinter> Copy(const std::shared_ptr<QPrinter>& printer)
{
    auto copy = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!printer)
        return copy;
    Set(*copy, Get(*printer));
    // The setup string holds neither the output format nor the file name, so they are carried over
    // separately.
    copy->setOutputFormat(printer->outputFormat());
    copy->setOutputFileName(printer->outputFileName());
    return copy;
}

} // namespace PrinterSetupString
