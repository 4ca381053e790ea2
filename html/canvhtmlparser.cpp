#include "html/canvhtmlparser.h"

#include "html/htmlcanvas.h"

CanvHTMLParser::CanvHTMLParser(const QString& baseFolder, HTMLCanvas& canvas)
    : HTMLParser(baseFolder), mOwner(canvas)
{
}

QVariant CanvHTMLParser::CustomItem(const HTMLAttributes& attributes, const QString& enclosedText)
{
    return mOwner.InvokeCustomItem(attributes, enclosedText);
}
