#pragma once

// A listener of kind T that is told, on its own thread, for as long as it lives: when one lives
// inside another, the inner one is told. T derives from InnermostOnThread<T>.
template <typename T>
class InnermostOnThread
{
public:
    InnermostOnThread(const InnermostOnThread&) = delete;
    InnermostOnThread& operator=(const InnermostOnThread&) = delete;

    // The one to tell on this thread, or none.
    static T* Innermost() { return static_cast<T*>(sInnermost); }

protected:
    InnermostOnThread() : mOuter(sInnermost) { sInnermost = this; }
    ~InnermostOnThread() { sInnermost = mOuter; }

private:
    InnermostOnThread* mOuter;
    static inline thread_local InnermostOnThread* sInnermost = nullptr;
};
