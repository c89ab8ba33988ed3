#ifndef VAXLOR_EDITOR_ARCHIVE_BUILTOBJECTS_H
#define VAXLOR_EDITOR_ARCHIVE_BUILTOBJECTS_H

#include <cstddef>
#include <functional>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

/// Every object that one input archive constructed, in construction order,
/// each with the way to delete it. Boost leaves the objects of a failed read
/// behind (also the half-read ones it was filling when the error came), so the
/// reader deletes them all through this record; after a good read the caller
/// owns them and the record is dropped. Kept as a helper of the archive, so
/// two reads never share one.
///
/// The record also answers what a pointer read from the file may be taken
/// for. Boost resolves an object reference to whatever object the number
/// names, whatever class the field holds; so a pointer is only used once the
/// record shows an object built as the field's class at that address (or,
/// for a field of a base class, one whose base part is there), and an object
/// that something deletes is held by one owner only.
class BuiltObjects {
public:
    template <typename T>
    void add(T *object)
    {
        _deleters.emplace_back([object] { delete object; });
        const View view{typeid(T), object};
        if (!_root)
            _root = view;
        _views.insert(view);
    }
    /// For objects whose destructor deletes others that are built objects as
    /// well: the release step runs first, for all of them, before any delete.
    template <typename T, typename Release>
    void add(T *object, Release release)
    {
        _releases.emplace_back([object, release] { release(*object); });
        add(object);
    }
    /// Lets pointers of the base class find the object: the base part of a
    /// class with several bases does not start where the object does.
    template <typename Base, typename T>
    void addBaseView(T *object)
    {
        _views.insert(View{typeid(Base), static_cast<Base *>(object)});
    }

    /// Whether a T pointer at that address names an object built here: one of
    /// exactly class T, or one whose base part T was added with addBaseView.
    template <typename T>
    bool built(const T *object) const
    {
        return _views.count(View{typeid(T), object}) != 0;
    }
    /// Whether the object is the first one built, the file's root.
    template <typename T>
    bool isRoot(const T *object) const
    {
        return _root && *_root == View{typeid(T), object};
    }
    /// Makes the caller the object's one owner; false when it had one.
    bool hold(const void *object) { return _held.insert(object).second; }
    bool isHeld(const void *object) const { return _held.count(object) != 0; }

    void deleteAll()
    {
        for (const auto &release : _releases)
            release();
        for (const auto &deleter : _deleters)
            deleter();
        forget();
    }
    void forget()
    {
        _releases.clear();
        _deleters.clear();
        _views.clear();
        _held.clear();
        _root.reset();
    }

    /// The archive finds its helpers by address alone: this one's own key.
    static void *helperKey()
    {
        static char key;
        return &key;
    }

private:
    struct View {
        std::type_index type;
        const void *address;
        bool operator==(const View &other) const { return type == other.type && address == other.address; }
    };
    struct ViewHash {
        std::size_t operator()(const View &view) const
        {
            return view.type.hash_code() ^ std::hash<const void *>()(view.address);
        }
    };

    std::vector<std::function<void()>> _releases;
    std::vector<std::function<void()>> _deleters;
    std::unordered_set<View, ViewHash> _views;
    std::unordered_set<const void *> _held;
    std::optional<View> _root;
};

/// The record of the archive (made on first use).
template <typename Archive>
BuiltObjects &builtObjects(Archive &ar)
{
    return ar.template get_helper<BuiltObjects>(BuiltObjects::helperKey());
}

#endif
