#ifndef VAXLOR_EDITOR_ARCHIVE_BUILTOBJECTS_H
#define VAXLOR_EDITOR_ARCHIVE_BUILTOBJECTS_H

#include <functional>
#include <vector>

/// Every object that one input archive constructed, in construction order,
/// each with the way to delete it. Boost leaves the objects of a failed read
/// behind (also the half-read ones it was filling when the error came), so the
/// reader deletes them all through this record; after a good read the caller
/// owns them and the record is dropped. Kept as a helper of the archive, so
/// two reads never share one.
class BuiltObjects {
public:
    template <typename T>
    void add(T *object)
    {
        _deleters.emplace_back([object] { delete object; });
    }
    /// For objects whose destructor deletes others that are built objects as
    /// well: the release step runs first, for all of them, before any delete.
    template <typename T, typename Release>
    void add(T *object, Release release)
    {
        _releases.emplace_back([object, release] { release(*object); });
        add(object);
    }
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
    }

    /// The archive finds its helpers by address alone: this one's own key.
    static void *helperKey()
    {
        static char key;
        return &key;
    }

private:
    std::vector<std::function<void()>> _releases;
    std::vector<std::function<void()>> _deleters;
};

/// The record of the archive (made on first use).
template <typename Archive>
BuiltObjects &builtObjects(Archive &ar)
{
    return ar.template get_helper<BuiltObjects>(BuiltObjects::helperKey());
}

#endif
