#pragma once

#include <QtGlobal>

#include <vector>

class MultiMediaContainer;

// What a media table asks of the quiz that owns it.
class ContainerOwner
{
public:
    virtual ~ContainerOwner() = default;
    // The container removed its entry at removedIndex; later media indexes move down by one.
    virtual void ContainerObjectRemovedSoReIndex(MultiMediaContainer& container, qint32 removedIndex) = 0;
    // inUse has one element per entry: all become false, then true where a question uses the entry.
    virtual void CompileContainerObjectsInUseList(std::vector<bool>& inUse) = 0;
    // The picture size limits in pixels, -1 for no limit.
    virtual void GetMMMaxValues(qint32& maxWidth, qint32& maxHeight) = 0;
};
