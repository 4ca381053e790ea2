#pragma once

#include "html/htmlitemholder.h"
#include "html/htmlparser.h"
#include "html/htmlrenderer.h"

#include <QString>
#include <utility>
#include <vector>

// An item holder that keeps its items and the progress reports it received.
class TestHolder final : public HTMLItemHolder
{
public:
    void AddPageItem(std::unique_ptr<HTMLItem> item) override { mItems.push_back(std::move(item)); }
    HTMLItem* GetLastPageItem() override { return mItems.empty() ? nullptr : mItems.back().get(); }
    void RecordHTMLParsingProgress(int position, int length) override { mProgress.push_back({position, length}); }

    template <typename T> T* At(size_t index) const
    {
        return index < mItems.size() ? dynamic_cast<T*>(mItems[index].get()) : nullptr;
    }

    HTMLItemList mItems;
    std::vector<std::pair<int, int>> mProgress;
};

// A renderer that records the pages it reports and the rectangles its items drew.
class RecordingRenderer final : public HTMLRenderer
{
public:
    using HTMLRenderer::HTMLRenderer;

    std::vector<std::pair<int, bool>> mPages;
    std::vector<std::pair<HTMLItem*, Rect>> mRendered;

protected:
    void ItemRendered(HTMLItem* item, const Rect& area) override { mRendered.push_back({item, area}); }
    void PageRendered(HTMLRenderer&, HTMLGraphics&, int page, bool isLastPage) override
    {
        mPages.push_back({page, isLastPage});
    }
};

// Parses html as a table cell's parser would (prepared: 12-point text).
inline void ParseInto(TestHolder& holder, const QString& html, const QString& baseFolder = QString(),
                      bool prepared = true)
{
    HTMLParser parser(baseFolder);
    if (prepared)
        parser.PrepareToParse();
    parser.ParseHTML(html, holder);
}

// One complete layout pass, as the HTML view runs it.
inline void LayOut(HTMLRenderer& renderer, HTMLGraphics& g, const HTMLItemList& items)
{
    renderer.SetOrigin(0, 0);
    renderer.SetTop(0);
    renderer.HardReset(&items);
    renderer.Render(g, items, 0);
}
