#include "archive/ProjectOArchive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_oarchive_impl.ipp>

template <>
void boost::archive::basic_xml_oarchive<ProjectOArchive>::indent()
{
}

template class boost::archive::basic_xml_oarchive<ProjectOArchive>;
template class boost::archive::xml_oarchive_impl<ProjectOArchive>;
template class boost::archive::detail::archive_serializer_map<ProjectOArchive>;

ProjectOArchive::ProjectOArchive(std::ostream &os, unsigned int flags)
    : xml_oarchive_impl<ProjectOArchive>(os, flags)
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

ProjectOArchive::~ProjectOArchive() = default;
