/*
 * Implements a hash map template and three pointer-valued versions of it. An insertion through
 * operator[] creates the bucket table on first use, takes an entry from the free list and links it
 * into its chain; Find walks that chain. Removed entries return to the free list, and their blocks
 * are released together when the map becomes empty. The table does not grow by itself, so
 * InitHashTable should be called with a fitting size before a large fill.
 */
#pragma once
// Hash maps with chained buckets (17 by default) and associations from
// blocks of `blockSize`. A key's bucket is (key / 16) mod the bucket count and a
// new key goes to the head of its bucket's chain.
#include <new>

#include "framework/FwDefs.h"
#include "framework/FwMemory.h"
#include "framework/FwObject.h"

inline UINT_PTR FwHashKey(const void* key) { return reinterpret_cast<UINT_PTR>(key); }
inline UINT_PTR FwHashKey(UINT_PTR key) { return key; }

template <class K, class V>
class CFwMap : public CFwObject {
protected:
    struct Assoc {
        // Links the entry in its bucket's chain while in use and in the free list afterwards.
        Assoc* pNext;
        UINT nHashValue;  // bucket index
        K key;
        V value;
    };

public:
    explicit CFwMap(INT_PTR blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    ~CFwMap() override { RemoveAll(); }
    CFwMap(const CFwMap&) = delete;
    CFwMap& operator=(const CFwMap&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the number of buckets (existing entries are redistributed).
    void InitHashTable(UINT buckets) {
        if (buckets == 0) {
            buckets = 17;
        }
        Assoc** table = static_cast<Assoc**>(FwAlloc(sizeof(Assoc*) * buckets));
        for (UINT i = 0; i < buckets; ++i) {
            table[i] = nullptr;
        }
        Assoc** old = m_pHashTable;
        UINT oldSize = m_nHashTableSize;
        // Table and size must change together before the loop below, because BucketOf divides by
        // the new size.
        m_pHashTable = table;
        m_nHashTableSize = buckets;
        if (old) {
            // Walk buckets from the end so that chains keep their relative order.
            for (UINT b = oldSize; b-- > 0;) {
                // Reversing first cancels the reversal caused by inserting at the head: A, B, C
                // becomes C, B, A, and pushing those in turn gives A, B, C again. Entries are
                // relinked and not copied, so references to values stay valid.
                Assoc* chain = nullptr;
                for (Assoc* a = old[b]; a;) {  // reverse the chain
                    Assoc* next = a->pNext;
                    a->pNext = chain;
                    chain = a;
                    a = next;
                }
                for (Assoc* a = chain; a;) {
                    Assoc* next = a->pNext;
                    a->nHashValue = BucketOf(a->key);
                    a->pNext = m_pHashTable[a->nHashValue];
                    m_pHashTable[a->nHashValue] = a;
                    a = next;
                }
            }
            FwFree(old);
        }
    }
    void SetBucketCount(UINT buckets) { InitHashTable(buckets); }

    BOOL Lookup(K key, V& value) const {
        Assoc* a = Find(key);
        // value is left untouched when the key is missing.
        if (!a) {
            return FALSE;
        }
        value = a->value;
        return TRUE;
    }

    // The value slot of key; a missing key is added with a null value.
    V& operator[](K key) {
        // Even a mere read through this operator adds a missing key and raises the count; use
        // Lookup to test for one.
        if (Assoc* a = Find(key)) {
            return a->value;
        }
        if (!m_pHashTable) {
            InitHashTable(m_nHashTableSize);
        }
        Assoc* a = NewAssoc(key);
        a->nHashValue = BucketOf(key);
        a->pNext = m_pHashTable[a->nHashValue];
        m_pHashTable[a->nHashValue] = a;
        return a->value;
    }

    void SetAt(K key, V value) { (*this)[key] = value; }

    BOOL RemoveKey(K key) {
        if (!m_pHashTable) {
            return FALSE;
        }
        // link addresses the pointer that leads to a, be it the bucket head or the previous
        // entry's pNext, so unlinking needs no special case for the head.
        Assoc** link = &m_pHashTable[BucketOf(key)];
        for (Assoc* a = *link; a; link = &a->pNext, a = *link) {
            if (a->key == key) {
                *link = a->pNext;
                // Freeing the last entry also frees the table link points into, so the method
                // returns at once.
                FreeAssoc(a);
                return TRUE;
            }
        }
        return FALSE;
    }

    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT b = 0; b < m_nHashTableSize; ++b) {
                // Destructors must run before the blocks go. Entries on the free list were
                // destroyed when they were removed and are not visited.
                for (Assoc* a = m_pHashTable[b]; a; a = a->pNext) {
                    a->value.~V();
                    a->key.~K();
                }
            }
            FwFree(m_pHashTable);
            m_pHashTable = nullptr;
        }
        // The bucket count is kept, so a map filled again uses the size set earlier.
        m_nCount = 0;
        m_pFreeList = nullptr;
        if (m_pBlocks) {
            m_pBlocks->FreeDataChain();
            m_pBlocks = nullptr;
        }
    }

    // Iteration in bucket order; within a bucket, newest key first.
    POSITION GetStartPosition() const {
        return reinterpret_cast<POSITION>(FirstFrom(0));
    }

    // pos must not be null. It moves on before the return, so the key just delivered may be
    // removed before the next call; after the last entry it becomes null.
    void GetNextAssoc(POSITION& pos, K& key, V& value) const {
        Assoc* a = reinterpret_cast<Assoc*>(pos);
        key = a->key;
        value = a->value;
        // The stored bucket index saves hashing the key again and tells where the search for the
        // next chain resumes.
        Assoc* next = a->pNext ? a->pNext : FirstFrom(a->nHashValue + 1);
        pos = reinterpret_cast<POSITION>(next);
    }

protected:
    UINT BucketOf(K key) const {
        // Key 300 gives 18 after the shift and lands in bucket 1 of 17. Keys 0 to 15 share bucket
        // 0, so dense small integers form chains of up to 16.
        return static_cast<UINT>((FwHashKey(key) >> 4) % m_nHashTableSize);
    }

    Assoc* Find(K key) const {
        if (!m_pHashTable) {
            return nullptr;
        }
        for (Assoc* a = m_pHashTable[BucketOf(key)]; a; a = a->pNext) {
            if (a->key == key) {
                return a;
            }
        }
        return nullptr;
    }

    Assoc* FirstFrom(UINT bucket) const {
        if (!m_pHashTable) {
            return nullptr;
        }
        for (UINT b = bucket; b < m_nHashTableSize; ++b) {
            if (m_pHashTable[b]) {
                return m_pHashTable[b];
            }
        }
        return nullptr;
    }

    Assoc* NewAssoc(K key) {
        if (!m_pFreeList) {
            CFwBlockPool* block = CFwBlockPool::Create(m_pBlocks, static_cast<size_t>(m_nBlockSize), sizeof(Assoc));
            Assoc* assocs = static_cast<Assoc*>(block->data());
            // Pushing from the end makes the list hand out entries in memory order: with a block
            // of 3 it pushes 2, 1, 0 and gives out 0 first.
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
                assocs[i].pNext = m_pFreeList;
                m_pFreeList = &assocs[i];
            }
        }
        Assoc* a = m_pFreeList;
        m_pFreeList = a->pNext;
        // Block memory is raw, so key and value are constructed in place; V() makes a pointer
        // value null.
        new (&a->key) K(key);
        new (&a->value) V();
        ++m_nCount;
        return a;
    }

    void FreeAssoc(Assoc* a) {
        a->value.~V();
        a->key.~K();
        a->pNext = m_pFreeList;
        m_pFreeList = a;
        // Blocks are not returned one by one: 25 entries in blocks of 10 hold three blocks until
        // the last entry goes.
        if (--m_nCount == 0) {
            RemoveAll();
        }
    }

    Assoc** m_pHashTable = nullptr;
    // Never zero, since InitHashTable turns 0 into 17; BucketOf relies on that for its division.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    Assoc* m_pFreeList = nullptr;
    CFwBlockPool* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

// Keys compare by address, and removing an entry does not free what its pointers refer to; that
// stays with the caller.
class CFwMapPtrToPtr : public CFwMap<void*, void*> {
    FW_DECLARE_DYNAMIC(CFwMapPtrToPtr)
public:
    explicit CFwMapPtrToPtr(INT_PTR blockSize = 10) : CFwMap<void*, void*>(blockSize) {}
};

class CFwMapWordToPtr : public CFwMap<WORD, void*> {
    FW_DECLARE_DYNAMIC(CFwMapWordToPtr)
public:
    explicit CFwMapWordToPtr(INT_PTR blockSize = 10) : CFwMap<WORD, void*>(blockSize) {}
};

// 32-bit keys (command-status ids keep their table in the high half).
class CFwMapDWordToPtr : public CFwMap<DWORD, void*> {
    FW_DECLARE_DYNAMIC(CFwMapDWordToPtr)
public:
    explicit CFwMapDWordToPtr(INT_PTR blockSize = 10) : CFwMap<DWORD, void*>(blockSize) {}
};
