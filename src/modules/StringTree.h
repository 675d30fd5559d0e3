// The string tree that the language modules' definitions are read into: every node holds
// one string, an inner node also the ordered children it owns.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// A leaf, and the interface every node offers. A node is an inner node exactly when
// GetChildren returns a list, also an empty one.
template <typename StringT>
class Component {
public:
    using ChildList = std::vector<Component*>;

    explicit Component(StringT value) : Value(std::move(value)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // A leaf adopts nothing; the caller keeps `child`.
    virtual HRESULT Add(Component* child) {
        (void)child;
        return E_FAIL;
    }
    virtual const ChildList* GetChildren() const { return nullptr; }
    virtual StringT GetValue() const { return Value; }

private:
    StringT Value;
};

// An inner node: owns its children and destroys them, in list order, with itself.
template <typename StringT>
class CompositePattern : public Component<StringT> {
public:
    using typename Component<StringT>::ChildList;

    explicit CompositePattern(StringT value) : Component<StringT>(std::move(value)) {}
    ~CompositePattern() override {
        for (Component<StringT>* child : Children) {
            delete child;
        }
    }

    // Takes ownership of `child` on S_OK only. A null child is kept like any other.
    HRESULT Add(Component<StringT>* child) override {
        try {
            Children.push_back(child);
            return S_OK;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }
    const ChildList* GetChildren() const override { return &Children; }

private:
    // Raw pointers: the list adopts a child only once the append cannot fail any more.
    ChildList Children;
};

// The one instance the library uses.
using StringComponent = Component<std::wstring>;
using StringComposite = CompositePattern<std::wstring>;
