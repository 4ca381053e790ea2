#include "html/htmlitem.h"

#include <algorithm>

int HTMLItem::MinWidth()
{
    return 32;
}

int HTMLItem::MaxWidth()
{
    return 512;
}

int HTMLItem::Height(int)
{
    return 16;
}

bool HTMLItem::IsLineItem()
{
    return true;
}

int HTMLItem::LineHeight()
{
    return 16;
}

void HTMLItem::Render(HTMLGraphics&, HTMLRenderer&)
{
    mDone = true;
}

bool HTMLItem::BreaksLine()
{
    return false;
}

void HTMLItem::Reset()
{
    mDone = false;
}

int HTMLItem::WidthThatFits(int width)
{
    return std::min(width, MaxWidth());
}

QString HTMLItem::Text()
{
    return {};
}

void HTMLItem::HardReset()
{
    Reset();
}

int HTMLItem::RenderPosition()
{
    return 0;
}

void HTMLItem::ResumeAt(int) {}
