/*
 * Keeps the elements in one raw memory block where the first m_nSize slots hold constructed
 * objects and the rest, up to m_nMaxSize, is bare memory. Adding and inserting past the current
 * size go through SetSize, which picks the new capacity and lets Reallocate move the elements to
 * another block, so pointers and references into the array do not survive growth. For that reason
 * values passed by reference are copied before a step that could move them. RemoveAt leaves the
 * block at its capacity; FreeExtra and RemoveAll give memory back.
 */
#pragma once
// Growable arrays: pointers, 32-bit values and strings.
#include <new>
#include <utility>

#include "framework/FwException.h"
#include "framework/FwMemory.h"
#include "framework/FwObject.h"
#include "framework/String.h"

// Array of T with a grow-by step. Grow-by 0 (the default) grows by the size / 8,
// at least 4 and at most 1024 elements. A bad index raises the framework's
// not-supported exception instead of touching memory outside the array.
template <class T>
class CFwArray : public CFwObject {
public:
    CFwArray() = default;
    ~CFwArray() override { RemoveAll(); }
    CFwArray(const CFwArray&) = delete;
    CFwArray& operator=(const CFwArray&) = delete;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    INT_PTR GetCapacity() const { return m_nMaxSize; }
    INT_PTR GetGrowBy() const { return m_nGrowBy; }

    // growBy -1 keeps the current step.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (growBy >= 0) {
            m_nGrowBy = growBy;
        }
        if (newSize < 0) {
            FwThrowNotSupportedException();
        }
        if (newSize == 0) {
            RemoveAll();
            return;
        }
        if (newSize > m_nMaxSize) {
            INT_PTR newMax = newSize;
            if (m_pData) {
                INT_PTR step = m_nGrowBy;
                if (step == 0) {
                    // The default step follows the element count, not the capacity. A full array
                    // of 100 gets 100 / 8 = 12 and grows to 112; a full array of 10 gets 1, raised
                    // to 4, and grows to 14.
                    step = m_nSize / 8;
                    step = step < 4 ? 4 : (step > 1024 ? 1024 : step);
                }
                if (newMax < m_nMaxSize + step) {
                    newMax = m_nMaxSize + step;
                }
            } else if (newMax < m_nGrowBy) {
                // The first block has exactly the requested size unless a larger grow-by was set.
                newMax = m_nGrowBy;
            }
            Reallocate(newMax);
        }
        for (INT_PTR i = m_nSize; i < newSize; ++i) {
            // The empty parentheses value-initialize the element, so new pointers start as null
            // and new DWORDs as 0.
            new (&m_pData[i]) T();
        }
        for (INT_PTR i = newSize; i < m_nSize; ++i) {
            m_pData[i].~T();
        }
        m_nSize = newSize;
    }

    void FreeExtra() {
        if (m_nSize != m_nMaxSize) {
            if (m_nSize == 0) {
                RemoveAll();
            } else {
                Reallocate(m_nSize);
            }
        }
    }

    void RemoveAll() {
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            m_pData[i].~T();
        }
        FwFree(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
    }

    const T& GetAt(INT_PTR index) const { return m_pData[CheckIndex(index)]; }
    T& ElementAt(INT_PTR index) { return m_pData[CheckIndex(index)]; }
    void SetAt(INT_PTR index, const T& value) { m_pData[CheckIndex(index)] = value; }
    const T& operator[](INT_PTR index) const { return GetAt(index); }
    T& operator[](INT_PTR index) { return ElementAt(index); }
    const T* GetData() const { return m_pData; }
    T* GetData() { return m_pData; }

    void SetAtGrow(INT_PTR index, const T& value) {
        if (index < 0) {
            FwThrowNotSupportedException();
        }
        if (index >= m_nSize) {
            T copy(value);  // value may live in this array
            SetSize(index + 1);
            m_pData[index] = std::move(copy);
        } else {
            m_pData[index] = value;
        }
    }

    INT_PTR Add(const T& value) {
        INT_PTR index = m_nSize;
        SetAtGrow(index, value);
        return index;
    }

    INT_PTR Append(const CFwArray& source) {
        INT_PTR old = m_nSize;
        InsertAt(old, &source);
        return old;
    }

    void Copy(const CFwArray& source) {
        // Copying an array to itself must stop here, because RemoveAll would destroy the source
        // before it is read.
        if (&source != this) {
            RemoveAll();
            InsertAt(0, &source);
        }
    }

    // Inserts count copies of value before index (index may be past the end).
    void InsertAt(INT_PTR index, const T& value, INT_PTR count = 1) {
        if (index < 0 || count < 0) {
            FwThrowNotSupportedException();
        }
        if (count == 0) {
            return;
        }
        // value may refer to an element of this array, which SetSize can move to another block and
        // the shift below can overwrite.
        T copy(value);
        if (index >= m_nSize) {
            // Slots between the old end and index become default elements: size 2, index 5 and
            // count 1 give size 6 with slots 2 to 4 empty.
            SetSize(index + count);
        } else {
            INT_PTR old = m_nSize;
            SetSize(m_nSize + count);
            // Runs from the back so that no element is overwritten before it has moved. With a, b,
            // c, index 1 and count 2, c goes to slot 4 and b to slot 3, leaving slots 1 and 2 for
            // the new value.
            for (INT_PTR i = old - 1; i >= index; --i) {
                m_pData[i + count] = std::move(m_pData[i]);
            }
        }
        for (INT_PTR i = 0; i < count; ++i) {
            m_pData[index + i] = copy;
        }
    }

    void InsertAt(INT_PTR start, const CFwArray* source) {
        if (!source || source->m_nSize == 0) {
            return;
        }
        if (start < 0) {
            FwThrowNotSupportedException();
        }
        INT_PTR count = source->m_nSize;
        // Inserting an array into itself works from a temporary copy, since the shift would change
        // the source while it is read. Append of the array to itself takes this path too.
        if (source == this) {
            CFwArray copy;
            copy.InsertAt(0, source);
            InsertAt(start, &copy);
            return;
        }
        // Opens the whole gap in one step, filled with the first source element; the loop then
        // overwrites all but the first slot.
        InsertAt(start, source->m_pData[0], count);
        for (INT_PTR i = 1; i < count; ++i) {
            m_pData[start + i] = source->m_pData[i];
        }
    }

    // Removes count elements from index; the part beyond the end is ignored.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index >= m_nSize) {
            if (count == 0) {
                return;
            }
            FwThrowNotSupportedException();
        }
        // Comparing with the remaining length, not index + count with the size, keeps a huge count
        // from overflowing.
        if (count > m_nSize - index) {
            count = m_nSize - index;
        }
        for (INT_PTR i = index + count; i < m_nSize; ++i) {
            m_pData[i - count] = std::move(m_pData[i]);
        }
        // After the shift the last count slots are still constructed objects and must be destroyed
        // before the size drops below them.
        for (INT_PTR i = m_nSize - count; i < m_nSize; ++i) {
            m_pData[i].~T();
        }
        m_nSize -= count;
    }

protected:
    // Returns the index so that the accessors can check it inside the subscript itself.
    INT_PTR CheckIndex(INT_PTR index) const {
        if (index < 0 || index >= m_nSize) {
            FwThrowNotSupportedException();
        }
        return index;
    }

    void Reallocate(INT_PTR newMax) {
        // Stops a byte count that would wrap around size_t and yield a block too small for newMax
        // elements.
        if (static_cast<size_t>(newMax) > static_cast<size_t>(-1) / sizeof(T)) {
            FwThrowMemoryException();
        }
        T* data = static_cast<T*>(FwAlloc(static_cast<size_t>(newMax) * sizeof(T)));
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            // The target is raw memory, so the element is move-constructed there, not assigned,
            // and the old one is destroyed at once. newMax must be at least m_nSize.
            new (&data[i]) T(std::move(m_pData[i]));
            m_pData[i].~T();
        }
        FwFree(m_pData);
        m_pData = data;
        m_nMaxSize = newMax;
    }

    T* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

// Holds bare pointers: removing an entry does not free what it points to.
class CFwPtrArray : public CFwArray<void*> {
    FW_DECLARE_DYNAMIC(CFwPtrArray)
};

class CFwDWordArray : public CFwArray<DWORD> {
    FW_DECLARE_DYNAMIC(CFwDWordArray)
};

class CFwStringArray : public CFwArray<CString> {
    FW_DECLARE_DYNAMIC(CFwStringArray)
};
