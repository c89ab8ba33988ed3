/*
 * Checks double and float values before Boost's XML archive writes them, and puts the header and
 * trailer around the output. Boost calls save_start with the element's name, then save with its
 * value. A refused number throws from save, quoting the name noted last.
 */
#include "archive/ProjectOArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_oarchive_impl.ipp>

#include "archive/ArchiveFault.h"
#include "archive/StoredNumber.h"

#include <exception>

template <>
void boost::archive::basic_xml_oarchive<ProjectOArchive>::indent()
{
}

// The included .ipp files define the members of these Boost templates, so this is where they can
// be instantiated for ProjectOArchive.
template class boost::archive::basic_xml_oarchive<ProjectOArchive>;
template class boost::archive::xml_oarchive_impl<ProjectOArchive>;
template class boost::archive::detail::archive_serializer_map<ProjectOArchive>;

ProjectOArchive::ProjectOArchive(std::ostream &os, unsigned int flags)
    : xml_oarchive_impl<ProjectOArchive>(os, flags | boost::archive::no_header),
      _writesHeader((flags & boost::archive::no_header) == 0)
{
    if (_writesHeader)
        init();
}

ProjectOArchive::~ProjectOArchive()
{
    // A file left by an exception is discarded by its caller; no trailer.
    if (_writesHeader && std::uncaught_exceptions() == 0)
        windup();
}

void ProjectOArchive::save(const double &value)
{
    requireStorable(value);
    xml_oarchive_impl<ProjectOArchive>::save(value);
}

void ProjectOArchive::save(const float &value)
{
    requireStorable(value);
    xml_oarchive_impl<ProjectOArchive>::save(value);
}

void ProjectOArchive::requireStorable(double value) const
{
    if (!StoredNumber::isStorable(value))
        throw ArchiveFault(StoredNumber::fault(_element));
}

void ProjectOArchive::save_start(const char *name)
{
    // Only the pointer is kept, so a name must outlive the saving of its value; a null name leaves
    // the previous one.
    if (name)
        _element = name;
    basic_xml_oarchive<ProjectOArchive>::save_start(name);
}
