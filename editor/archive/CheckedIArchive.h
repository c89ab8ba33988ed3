#ifndef VAXLOR_EDITOR_ARCHIVE_CHECKEDIARCHIVE_H
#define VAXLOR_EDITOR_ARCHIVE_CHECKEDIARCHIVE_H

#include "archive/ArchiveFault.h"

#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/xml_iarchive.hpp>

#include <exception>
#include <istream>
#include <string>
#include <unordered_set>

/// Boost's XML input archive for files that another program may have
/// written or damaged.
///
/// Boost 1.74 trusts the text in three places where a hostile file becomes
/// undefined behaviour: it compares an end tag with the name it expects by
/// reading the expected name as far as the tag goes; it indexes its class
/// table with whatever class number a pointer element states; and its
/// destructor reads the trailer and throws from there when it is missing,
/// which ends the program. This archive compares end tags as whole strings,
/// refuses class numbers that its class table does not hold (and a new
/// class that Boost would number otherwise), and leaves the trailer to
/// readRoot, which reads it while an exception can still be caught. It also
/// refuses floating-point numbers that projects do not hold (StoredNumber).
class CheckedIArchive : public boost::archive::xml_iarchive_impl<CheckedIArchive> {
public:
    using basic_iserializer = boost::archive::detail::basic_iserializer;
    using basic_pointer_iserializer = boost::archive::detail::basic_pointer_iserializer;
    using Finder = const basic_pointer_iserializer *(*)(const boost::serialization::extended_type_info &);

    /// Reads the header (unless flags hold no_header); throws when it is not
    /// Boost's.
    CheckedIArchive(std::istream &is, unsigned int flags);
    ~CheckedIArchive() override;

    /// Reads the root object under the name, then the trailer. Every failure
    /// comes out as an ArchiveFault whose text ends with the line at which
    /// reading stopped.
    template <typename T>
    void readRoot(const char *name, T *&root)
    {
        try {
            *this >> boost::serialization::make_nvp(name, root);
            readTrailer();
        } catch (const boost::archive::archive_exception &e) {
            throw ArchiveFault(reason(e) + lineReached());
        } catch (const std::exception &e) {
            throw ArchiveFault(e.what() + lineReached());
        }
    }

    // Boost's serializers call these through the archive's own type: each
    // notes what Boost's class table gains before it hands on.
    void register_basic_serializer(const basic_iserializer &serializer);
    void load_object(void *object, const basic_iserializer &serializer);
    const basic_pointer_iserializer *load_pointer(void *&object, const basic_pointer_iserializer *declared,
                                                  Finder finder);

    using xml_iarchive_impl<CheckedIArchive>::load_override;
    void load_override(boost::archive::class_id_type &classId);

private:
    friend class boost::archive::basic_xml_iarchive<CheckedIArchive>;
    friend class boost::archive::load_access;
    friend class boost::archive::detail::interface_iarchive<CheckedIArchive>;

    template <class T>
    void load(T &value)
    {
        xml_iarchive_impl<CheckedIArchive>::load(value);
    }
    void load(double &value);
    void load(float &value);
    void requireStorable(double value) const;

    void readTrailer();
    /// Boost's text, or for a value that did not parse, which one it was.
    std::string reason(const boost::archive::archive_exception &e) const;
    /// " (line N)": where the stream stands.
    std::string lineReached();

    bool _readsHeader;
    /// The element whose start tag was read last.
    const char *_element = "";
    /// Mirrors Boost's class table, which the archive does not show: one
    /// entry per class serializer that Boost has numbered so far.
    std::unordered_set<const basic_iserializer *> _classes;
    /// Whether the pointer being read may bring a class that Boost finds by
    /// its stored name and numbers next.
    bool _pointerMayNameItsClass = false;
};

template <>
void boost::archive::basic_xml_iarchive<CheckedIArchive>::load_start(const char *name);
template <>
void boost::archive::basic_xml_iarchive<CheckedIArchive>::load_end(const char *name);

// Classes exported under a key (read by name) are read by this archive too.
BOOST_SERIALIZATION_REGISTER_ARCHIVE(CheckedIArchive)

#endif
