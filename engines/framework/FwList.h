/*
 * Keeps elements in doubly linked nodes and recycles the nodes through a free list. Adding goes
 * through NewNode, which takes a free node or allocates a block, and the caller then links it in.
 * Removing goes through RemoveAt, which unlinks the node before FreeNode destroys its data. When
 * the last element goes, the blocks are released as well. The list has no locking of its own, so
 * threads that share one must guard it themselves.
 */
#pragma once
// Doubly linked lists whose nodes come from blocks of `blockSize` nodes.
#include <new>
#include <utility>

#include "framework/FwDefs.h"
#include "framework/FwException.h"
#include "framework/FwMemory.h"
#include "framework/FwObject.h"
#include "framework/String.h"

// A POSITION is the address of a node. Nodes do not move, so it stays valid while others are added
// or removed, until its own element is removed or the list is cleared.
template <class T>
class CFwList : public CFwObject {
protected:
    // pNext also chains the unused nodes in the free list. data is a live object just while the
    // node is in use.
    struct Node {
        Node* pNext;
        Node* pPrev;
        T data;
    };

public:
    // A size of zero or less falls back to 10, since NewNode needs at least one node per block.
    explicit CFwList(INT_PTR blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    ~CFwList() override { RemoveAll(); }
    CFwList(const CFwList&) = delete;
    CFwList& operator=(const CFwList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // On an empty list these raise the not-supported exception.
    T& GetHead() { return Require(m_pNodeHead)->data; }
    const T& GetHead() const { return Require(m_pNodeHead)->data; }
    T& GetTail() { return Require(m_pNodeTail)->data; }
    const T& GetTail() const { return Require(m_pNodeTail)->data; }

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    // Returns the element at pos and moves pos to the next (null at the end).
    T& GetNext(POSITION& pos) { Node* n = FromPos(pos); pos = ToPos(n->pNext); return n->data; }
    // pos must not be null. It moves on before the element is returned, so the element just
    // visited can be removed through a saved copy of its position without breaking the loop.
    const T& GetNext(POSITION& pos) const { Node* n = FromPos(pos); pos = ToPos(n->pNext); return n->data; }
    T& GetPrev(POSITION& pos) { Node* n = FromPos(pos); pos = ToPos(n->pPrev); return n->data; }
    const T& GetPrev(POSITION& pos) const { Node* n = FromPos(pos); pos = ToPos(n->pPrev); return n->data; }
    T& GetAt(POSITION pos) { return FromPos(pos)->data; }
    const T& GetAt(POSITION pos) const { return FromPos(pos)->data; }
    void SetAt(POSITION pos, const T& value) { FromPos(pos)->data = value; }

    POSITION AddHead(const T& value) {
        // NewNode can throw, so it runs before any link of the list is touched.
        Node* n = NewNode(nullptr, m_pNodeHead, value);
        if (m_pNodeHead) {
            m_pNodeHead->pPrev = n;
        } else {
            m_pNodeTail = n;
        }
        m_pNodeHead = n;
        return ToPos(n);
    }

    POSITION AddTail(const T& value) {
        Node* n = NewNode(m_pNodeTail, nullptr, value);
        if (m_pNodeTail) {
            m_pNodeTail->pNext = n;
        } else {
            m_pNodeHead = n;
        }
        m_pNodeTail = n;
        return ToPos(n);
    }

    POSITION InsertBefore(POSITION pos, const T& value) {
        Node* old = FromPos(pos);
        // A null position puts the value at the head; InsertAfter puts it at the tail.
        if (!old) {
            return AddHead(value);
        }
        Node* n = NewNode(old->pPrev, old, value);
        // The old neighbour is reached through old->pPrev, so that link may be overwritten just
        // after this step.
        if (old->pPrev) {
            old->pPrev->pNext = n;
        } else {
            m_pNodeHead = n;
        }
        old->pPrev = n;
        return ToPos(n);
    }

    POSITION InsertAfter(POSITION pos, const T& value) {
        Node* old = FromPos(pos);
        if (!old) {
            return AddTail(value);
        }
        Node* n = NewNode(old, old->pNext, value);
        if (old->pNext) {
            old->pNext->pPrev = n;
        } else {
            m_pNodeTail = n;
        }
        old->pNext = n;
        return ToPos(n);
    }

    T RemoveHead() {
        Node* n = Require(m_pNodeHead);
        // The value is moved out first, because RemoveAt destroys the element and may free its
        // block.
        T value(std::move(n->data));
        RemoveAt(ToPos(n));
        return value;
    }

    T RemoveTail() {
        Node* n = Require(m_pNodeTail);
        T value(std::move(n->data));
        RemoveAt(ToPos(n));
        return value;
    }

    // A null position raises the not-supported exception. For a lone node both first branches run
    // and leave head and tail null. The node must be unlinked before FreeNode, which may clear the
    // whole list.
    void RemoveAt(POSITION pos) {
        Node* n = Require(FromPos(pos));
        if (n == m_pNodeHead) {
            m_pNodeHead = n->pNext;
        } else {
            n->pPrev->pNext = n->pNext;
        }
        if (n == m_pNodeTail) {
            m_pNodeTail = n->pPrev;
        } else {
            n->pNext->pPrev = n->pPrev;
        }
        FreeNode(n);
    }

    void RemoveAll() {
        // Walks the linked nodes alone, as free ones hold no live data. Reading pNext after the
        // destructor call is fine because just data has ended, not the node's memory.
        for (Node* n = m_pNodeHead; n; n = n->pNext) {
            n->data.~T();
        }
        m_nCount = 0;
        // The free list lies in the same blocks, so it is reset together with them.
        m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
        if (m_pBlocks) {
            m_pBlocks->FreeDataChain();
            m_pBlocks = nullptr;
        }
    }

    // Position of the first element equal to value after startAfter (null: from the head).
    POSITION Find(const T& value, POSITION startAfter = nullptr) const {
        // The search starts behind startAfter, so passing the last result back in finds the next
        // match.
        Node* n = startAfter ? FromPos(startAfter)->pNext : m_pNodeHead;
        for (; n; n = n->pNext) {
            if (n->data == value) {
                return ToPos(n);
            }
        }
        return nullptr;
    }

    // Position of the element at a zero-based index, null when out of range.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_nCount) {
            return nullptr;
        }
        Node* n = m_pNodeHead;
        // Walks from the head, so the cost grows with the index: index 2 takes two steps.
        while (index-- > 0) {
            n = n->pNext;
        }
        return ToPos(n);
    }

protected:
    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* FromPos(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static Node* Require(Node* n) {
        if (!n) {
            FwThrowNotSupportedException();
        }
        return n;
    }

    Node* NewNode(Node* prev, Node* next, const T& value) {
        if (!m_pNodeFree) {
            CFwBlockPool* block = CFwBlockPool::Create(m_pBlocks, static_cast<size_t>(m_nBlockSize), sizeof(Node));
            Node* nodes = static_cast<Node*>(block->data());
            // Runs backwards so that nodes are handed out in address order: with a block size of 3
            // the free list becomes 0, 1, 2.
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
                nodes[i].pNext = m_pNodeFree;
                m_pNodeFree = &nodes[i];
            }
        }
        Node* n = m_pNodeFree;
        Node* nextFree = n->pNext;
        // Block memory is raw, so the element is built in place; FreeNode or RemoveAll makes the
        // matching destructor call.
        new (&n->data) T(value);  // may throw; the node stays free then
        m_pNodeFree = nextFree;
        n->pPrev = prev;
        n->pNext = next;
        ++m_nCount;
        return n;
    }

    void FreeNode(Node* n) {
        n->data.~T();
        n->pNext = m_pNodeFree;
        m_pNodeFree = n;
        // The caller has already unlinked the node, so at zero the head is null and RemoveAll
        // destroys nothing twice.
        if (--m_nCount == 0) {
            RemoveAll();  // give the blocks back once the list is empty
        }
    }

    Node* m_pNodeHead = nullptr;
    Node* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    Node* m_pNodeFree = nullptr;
    CFwBlockPool* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

// Holds bare pointers; removing one does not delete what it points to.
class CFwPtrList : public CFwList<void*> {
    FW_DECLARE_DYNAMIC(CFwPtrList)
public:
    explicit CFwPtrList(INT_PTR blockSize = 10) : CFwList<void*>(blockSize) {}
};

class CFwStringList : public CFwList<CString> {
    FW_DECLARE_DYNAMIC(CFwStringList)
public:
    explicit CFwStringList(INT_PTR blockSize = 10) : CFwList<CString>(blockSize) {}
};
