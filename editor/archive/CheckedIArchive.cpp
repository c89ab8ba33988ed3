#include "archive/CheckedIArchive.h"

#include "archive/StoredNumber.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>

#include <iterator>

// Boost says "input stream error" for any tag it cannot parse; this says
// which element it was.
template <>
void boost::archive::basic_xml_iarchive<CheckedIArchive>::load_start(const char *name)
{
    if (!name)
        return;
    if (!this->This()->gimpl->parse_start_tag(this->This()->get_is()))
        throw ArchiveFault(std::string("element \"") + name + "\" is missing or malformed");
    this->This()->_element = name;
    ++depth;
}

// Boost's own version reads name[tag length], past the end of a shorter
// expected name.
template <>
void boost::archive::basic_xml_iarchive<CheckedIArchive>::load_end(const char *name)
{
    if (!name)
        return;
    if (!this->This()->gimpl->parse_end_tag(this->This()->get_is()))
        throw ArchiveFault(std::string("the end tag of element \"") + name + "\" is missing or malformed");
    // The root's name is never compared: files are read whatever name their
    // writer gave the root.
    if (--depth == 0)
        return;
    if ((this->get_flags() & no_xml_tag_checking) == 0 && this->This()->gimpl->rv.object_name != name)
        boost::serialization::throw_exception(
            xml_archive_exception(xml_archive_exception::xml_archive_tag_mismatch, name));
}

template class boost::archive::basic_xml_iarchive<CheckedIArchive>;
template class boost::archive::xml_iarchive_impl<CheckedIArchive>;
template class boost::archive::detail::archive_serializer_map<CheckedIArchive>;

CheckedIArchive::CheckedIArchive(std::istream &is, unsigned int flags)
    : xml_iarchive_impl<CheckedIArchive>(is, flags | boost::archive::no_header),
      _readsHeader((flags & boost::archive::no_header) == 0)
{
    if (_readsHeader)
        init();
}

CheckedIArchive::~CheckedIArchive() = default;

void CheckedIArchive::readTrailer()
{
    if (!_readsHeader)
        return;
    bool closed = false;
    // Boost reports a missing trailer as an input stream error with whatever
    // errno held; the reason is that the trailer is missing.
    try {
        closed = gimpl->windup(get_is());
    } catch (const boost::archive::archive_exception &) {
    }
    if (!closed)
        throw ArchiveFault("the archive is not closed after its root object");
}

std::string CheckedIArchive::reason(const boost::archive::archive_exception &e) const
{
    if (e.code == boost::archive::archive_exception::input_stream_error)
        return std::string("the text of element \"") + _element + "\" is not a value of its kind";
    return e.what();
}

std::string CheckedIArchive::lineReached()
{
    std::istream &is = get_is();
    is.clear();
    const std::streamoff reached = is.tellg();
    if (reached < 0)
        return {};
    is.seekg(0);
    std::istreambuf_iterator<char> at(is);
    std::streamoff lines = 1;
    for (std::streamoff offset = 0; offset < reached && at != std::istreambuf_iterator<char>(); ++offset, ++at)
        lines += *at == '\n';
    return " (line " + std::to_string(lines) + ")";
}

void CheckedIArchive::register_basic_serializer(const basic_iserializer &serializer)
{
    _classes.insert(&serializer);
    xml_iarchive_impl<CheckedIArchive>::register_basic_serializer(serializer);
}

void CheckedIArchive::load_object(void *object, const basic_iserializer &serializer)
{
    _classes.insert(&serializer);
    xml_iarchive_impl<CheckedIArchive>::load_object(object, serializer);
}

const CheckedIArchive::basic_pointer_iserializer *
CheckedIArchive::load_pointer(void *&object, const basic_pointer_iserializer *declared, Finder finder)
{
    // Boost finds a class by its stored name only for pointers to abstract
    // or polymorphic classes; for any other, a new number is a lie.
    _pointerMayNameItsClass = !declared || declared->get_basic_serializer().is_polymorphic();
    const basic_pointer_iserializer *read =
        xml_iarchive_impl<CheckedIArchive>::load_pointer(object, declared, finder);
    if (read)
        _classes.insert(&read->get_basic_serializer());
    return read;
}

// Only pointers read class numbers. Boost indexes its class table with the
// number unchecked, and takes a number one past the table for a new class
// without checking that it numbers the class so.
void CheckedIArchive::load_override(boost::archive::class_id_type &classId)
{
    basic_xml_iarchive<CheckedIArchive>::load_override(classId);
    const int number = classId;
    const int known = static_cast<int>(_classes.size());
    if (number == -1 || (number >= 0 && number < known))
        return;
    if (number == known && _pointerMayNameItsClass && !gimpl->rv.class_name.empty())
        return;
    throw ArchiveFault("class number " + std::to_string(number) + " names no class of the file");
}

void CheckedIArchive::load(double &value)
{
    xml_iarchive_impl<CheckedIArchive>::load(value);
    requireStorable(value);
}

void CheckedIArchive::load(float &value)
{
    xml_iarchive_impl<CheckedIArchive>::load(value);
    requireStorable(value);
}

void CheckedIArchive::requireStorable(double value) const
{
    if (!StoredNumber::isStorable(value))
        throw ArchiveFault(StoredNumber::fault(_element));
}
