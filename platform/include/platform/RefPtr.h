#pragma once
// A holder that keeps one reference to a platform object for as long as it holds it.

#include <cstddef>
#include <utility>

namespace platform {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : m_ptr(o.m_ptr) { if (m_ptr) m_ptr->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : m_ptr(o.get()) { if (m_ptr) m_ptr->retain(); }
    ~RefPtr() { if (m_ptr) m_ptr->release(); }

    RefPtr& operator=(const RefPtr& o) { reset(o.m_ptr); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = m_ptr;
            m_ptr = o.m_ptr;
            o.m_ptr = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(nullptr); return *this; }

    void reset(T* p = nullptr) {
        if (p) p->retain();   // retain first: p may be the object we hold
        T* old = m_ptr;
        m_ptr = p;
        if (old) old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

}  // namespace platform
