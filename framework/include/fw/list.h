// Reference-counted objects, the doubly linked TList and the ordered TMap.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "fw/string.h"

namespace fw {

// Base of every game object kind; objects are shared and freed with their last reference.
class Object {
  public:
    virtual ~Object() = default;
};

template <class T>
class TList;

// One node of a TList. A removed link keeps its forward pointer so a walk can move on.
template <class T>
class TLink {
  public:
    // The element held.
    const std::shared_ptr<T>& Value() const { return value_; }
    // Unlinks this node from its list; the element is released when nothing else holds it.
    void Remove();

  private:
    friend class TList<T>;
    std::shared_ptr<T> value_;
    std::shared_ptr<TLink> next_;
    TLink* prev_ = nullptr;
    TList<T>* list_ = nullptr;  // null once removed
};

// Doubly linked list of shared objects, kept in insertion order. A walk survives the removal
// of the element it has just returned, and of any other element.
template <class T>
class TList {
  public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { Clear(); }

    // Appends at the end; gives the new link.
    std::shared_ptr<TLink<T>> AddLast(std::shared_ptr<T> value) {
        auto link = std::make_shared<TLink<T>>();
        link->value_ = std::move(value);
        link->list_ = this;
        link->prev_ = last_;
        if (last_) {
            last_->next_ = link;
        } else {
            first_ = link;
        }
        last_ = link.get();
        ++count_;
        return link;
    }
    // Removes the first link holding this very object; false when absent.
    bool Remove(const std::shared_ptr<T>& value) {
        for (TLink<T>* l = first_.get(); l; l = l->next_.get()) {
            if (l->value_ == value) {
                Unlink(l);
                return true;
            }
        }
        return false;
    }
    // Removes every element. A walk going on ends after the element it has returned.
    void Clear() {
        while (first_) {
            std::shared_ptr<TLink<T>> link = first_;
            Unlink(link.get());
            // Removed links would otherwise chain the whole old list together behind a parked
            // walk, and free it by deep recursion.
            link->next_.reset();
        }
    }
    // Number of elements.
    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Link of the first (oldest) element, or null.
    std::shared_ptr<TLink<T>> FirstLink() const { return first_; }

    // Walk in order; advances before handing out an element, skipping removed links.
    class Enumerator {
      public:
        explicit Enumerator(std::shared_ptr<TLink<T>> next) : next_(std::move(next)) { Skip(); }
        bool HasNext() {
            Skip();
            return next_ != nullptr;
        }
        std::shared_ptr<T> NextObject() {
            Skip();
            if (!next_) return nullptr;
            auto value = next_->value_;
            next_ = next_->next_;
            return value;
        }

      private:
        void Skip() {
            while (next_ && next_->list_ == nullptr)
                next_ = next_->next_;
        }
        std::shared_ptr<TLink<T>> next_;
    };
    Enumerator ObjectEnumerator() const { return Enumerator(first_); }

    // Range-for support: for (auto& e : list) ... ; safe under removal like ObjectEnumerator.
    class Iterator {
      public:
        explicit Iterator(std::shared_ptr<TLink<T>> next) : e_(std::move(next)) { Advance(); }
        const std::shared_ptr<T>& operator*() const { return current_; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        // Only the end state counts: a null element must not end the walk.
        bool operator!=(const Iterator& other) const { return done_ != other.done_; }

      private:
        void Advance() {
            done_ = !e_.HasNext();
            current_ = done_ ? nullptr : e_.NextObject();
        }
        Enumerator e_;
        std::shared_ptr<T> current_;
        bool done_ = false;
    };
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

  private:
    friend class TLink<T>;
    void Unlink(TLink<T>* l) {
        std::shared_ptr<TLink<T>> keep = l->prev_ ? l->prev_->next_ : first_;
        if (l->prev_) {
            l->prev_->next_ = l->next_;
        } else {
            first_ = l->next_;
        }
        if (l->next_) {
            l->next_->prev_ = l->prev_;
        } else {
            last_ = l->prev_;
        }
        l->prev_ = nullptr;
        l->list_ = nullptr;
        --count_;
        // The link keeps next_ so an enumerator parked on it can move on; the value goes now.
        l->value_.reset();
    }
    std::shared_ptr<TLink<T>> first_;
    TLink<T>* last_ = nullptr;
    int count_ = 0;
};

template <class T>
void TLink<T>::Remove() {
    if (list_) list_->Unlink(this);
}

// Map from String keys (code-unit order) to shared values.
template <class V>
class TMap {
  public:
    // Adds the pair, or replaces the value of an equal key.
    void Insert(const String& key, std::shared_ptr<V> value) { map_[key] = std::move(value); }
    // The value under key, or null.
    std::shared_ptr<V> ValueForKey(const String& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : it->second;
    }
    void Clear() { map_.clear(); }
    int Count() const { return static_cast<int>(map_.size()); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

  private:
    std::map<String, std::shared_ptr<V>> map_;
};

}  // namespace fw
