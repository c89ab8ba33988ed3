#ifndef VAXLOR_EDITOR_ARCHIVE_PROJECTOARCHIVE_H
#define VAXLOR_EDITOR_ARCHIVE_PROJECTOARCHIVE_H

#include <boost/archive/detail/register_archive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <ostream>

/// Boost's XML output archive without indentation (its indent() does
/// nothing for this archive). Boost indents every
/// element by its depth, and in a project the depth grows with every item of
/// a chain (an object is written in full at its first pointer): ten thousand
/// chained items would take gigabytes of tabs. Whitespace between elements
/// means nothing to the reader, so the file reads as before.
///
/// It writes only the floating-point numbers that reading takes back
/// (StoredNumber): on any other it throws an ArchiveFault naming the
/// element, so that a save fails and leaves the file as it was rather than
/// replace it by one that cannot be opened.
class ProjectOArchive : public boost::archive::xml_oarchive_impl<ProjectOArchive> {
public:
    ProjectOArchive(std::ostream &os, unsigned int flags);
    ~ProjectOArchive() override;

private:
    friend class boost::archive::save_access;
    friend class boost::archive::basic_xml_oarchive<ProjectOArchive>;
    friend class boost::archive::detail::interface_oarchive<ProjectOArchive>;

    template <class T>
    void save(const T &value)
    {
        xml_oarchive_impl<ProjectOArchive>::save(value);
    }
    void save(const double &value);
    void save(const float &value);
    void save_start(const char *name);
    void requireStorable(double value) const;

    /// The element whose start tag was written last.
    const char *_element = "";

    // The base classes would write the trailer from their own destructor,
    // after this part is gone, through a downcast to it; this class writes
    // header and trailer itself instead.
    bool _writesHeader;
};

template <>
void boost::archive::basic_xml_oarchive<ProjectOArchive>::indent();

// Classes exported under a key (read by name) are written by this archive too.
BOOST_SERIALIZATION_REGISTER_ARCHIVE(ProjectOArchive)

#endif
