#ifndef VAXLOR_EDITOR_ARCHIVE_POINTERCHECKS_H
#define VAXLOR_EDITOR_ARCHIVE_POINTERCHECKS_H

#include "archive/ArchiveFault.h"
#include "archive/BuiltObjects.h"

#include <boost/serialization/nvp.hpp>

#include <string>

/// How the load functions take pointers from a file: none is used, stored or
/// given an owner before it passed these checks, so a reference that names an
/// object of another class, or one that already has its owner, makes the read
/// fail at that element instead of handing a wrong object to the editor.
class PointerChecks {
public:
    /// Throws unless the pointer is null or names an object built as its class.
    template <class Archive, class T>
    static void require(Archive &ar, const T *pointer, const char *name)
    {
        if (pointer && !builtObjects(ar).built(pointer))
            throw ArchiveFault(element(name) + " refers to an object of another class");
    }

    template <class Archive, class Pointers>
    static void requireEach(Archive &ar, const Pointers &pointers, const char *name)
    {
        for (const auto *pointer : pointers)
            require(ar, pointer, name);
    }

    /// require, and the pointer's holder becomes the object's one owner.
    template <class Archive, class T>
    static void hold(Archive &ar, const T *pointer, const char *name)
    {
        require(ar, pointer, name);
        if (pointer && !builtObjects(ar).hold(pointer))
            throw ArchiveFault(element(name) + " refers to an object that is bound to two items");
    }

    /// Throws unless the pointer is null or the file's root object.
    template <class Archive, class T>
    static void requireRoot(Archive &ar, const T *pointer, const char *name)
    {
        if (pointer && !builtObjects(ar).isRoot(pointer))
            throw ArchiveFault(element(name) + " refers to another object than the file's root");
    }

    template <class Archive, class T>
    static void read(Archive &ar, const char *name, T *&pointer)
    {
        ar >> boost::serialization::make_nvp(name, pointer);
        require(ar, pointer, name);
    }

    template <class Archive, class T>
    static void readHeld(Archive &ar, const char *name, T *&pointer)
    {
        ar >> boost::serialization::make_nvp(name, pointer);
        hold(ar, pointer, name);
    }

private:
    static std::string element(const char *name) { return std::string("element \"") + name + "\""; }
};

#endif
