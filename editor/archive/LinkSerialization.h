#ifndef VAXLOR_EDITOR_ARCHIVE_LINKSERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_LINKSERIALIZATION_H

// The archive form of the links: DiagramLink and the arrow link. A link
// reads its ends as it finds them and is laid between them with its own
// links set aside; reading the project lays every link out again at the end.

#include "archive/ArchiveAccess.h"
#include "archive/ClassVersion.h"
#include "archive/ItemSerializationCommon.h"
#include "archive/PointerChecks.h"
#include "archive/ShapeSerialization.h"

#include "scene/DiagramItemLine.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>

BOOST_SERIALIZATION_SPLIT_FREE(DiagramLink)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramLinkArrow)

namespace boost::serialization {

template <class Archive>
void save(Archive &ar, const DiagramLink &link, unsigned int)
{
    const DiagramItem *from = link.from();
    const DiagramItem *to = link.to();
    const DiagramScene *scene = link.diagramScene();
    ar << make_nvp("DiagramItemLine", base_object<DiagramItemLine>(link)) << make_nvp("_from", from)
       << make_nvp("_to", to) << make_nvp("_scene", scene);
}

template <class Archive>
void load(Archive &ar, DiagramLink &link, unsigned int version)
{
    requireClassVersion(version);
    DiagramScene *scene = nullptr;
    // Attached before its base part is read, so that the link takes its
    // stored stacking and transform as every other item does.
    ArchiveAccess::graphicsItem(link) = &link;
    ar >> make_nvp("DiagramItemLine", base_object<DiagramItemLine>(link));
    PointerChecks::read(ar, "_from", ArchiveAccess::from(link));
    PointerChecks::read(ar, "_to", ArchiveAccess::to(link));
    ar >> make_nvp("_scene", scene);
    PointerChecks::requireRoot(ar, scene, "_scene");
    // Placed by its stored line, before it is laid between its ends. Links
    // never moved in the builds that stored scene corners, and some stored
    // zeros for them: a link of such a file stays where it was drawn.
    if (!StoredCorners::inSceneOf(ar))
        placeAtStoredCorner(ar, link, link);
    withLinksAside(link, [&link] { link.updateNodes(); });
}

template <class Archive>
void save(Archive &ar, const DiagramLinkArrow &link, unsigned int)
{
    const DiagramItemLine *fromArrowUP = link.fromArrowUP();
    const DiagramItemLine *fromArrowDOWN = link.fromArrowDOWN();
    const DiagramItemLine *toArrowUP = link.toArrowUP();
    const DiagramItemLine *toArrowDOWN = link.toArrowDOWN();
    const double lengths[4] = {link.lengthFromArrowUP(), link.lengthFromArrowDOWN(), link.lengthToArrowUP(),
                               link.lengthToArrowDOWN()};
    const double angles[4] = {link.angleFromArrowUP(), link.angleFromArrowDOWN(), link.angleToArrowUP(),
                              link.angleToArrowDOWN()};
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(link)) << make_nvp("_fromArrowUP", fromArrowUP)
       << make_nvp("_fromArrowDOWN", fromArrowDOWN) << make_nvp("_toArrowUP", toArrowUP)
       << make_nvp("_toArrowDOWN", toArrowDOWN) << make_nvp("_lengthFromArrowUP", lengths[0])
       << make_nvp("_lengthFromArrowDOWN", lengths[1]) << make_nvp("_lengthToArrowUP", lengths[2])
       << make_nvp("_lengthToArrowDOWN", lengths[3]) << make_nvp("_angleFromArrowUP", angles[0])
       << make_nvp("_angleFromArrowDOWN", angles[1]) << make_nvp("_angleToArrowUP", angles[2])
       << make_nvp("_angleToArrowDOWN", angles[3]);
}

template <class Archive>
void load(Archive &ar, DiagramLinkArrow &link, unsigned int version)
{
    requireClassVersion(version);
    DiagramItemLine *strokes[4] = {};
    double lengths[4] = {};
    double angles[4] = {};
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(link));
    PointerChecks::readHeld(ar, "_fromArrowUP", strokes[0]);
    PointerChecks::readHeld(ar, "_fromArrowDOWN", strokes[1]);
    PointerChecks::readHeld(ar, "_toArrowUP", strokes[2]);
    PointerChecks::readHeld(ar, "_toArrowDOWN", strokes[3]);
    ar >> make_nvp("_lengthFromArrowUP", lengths[0])
        >> make_nvp("_lengthFromArrowDOWN", lengths[1]) >> make_nvp("_lengthToArrowUP", lengths[2])
        >> make_nvp("_lengthToArrowDOWN", lengths[3]) >> make_nvp("_angleFromArrowUP", angles[0])
        >> make_nvp("_angleFromArrowDOWN", angles[1]) >> make_nvp("_angleToArrowUP", angles[2])
        >> make_nvp("_angleToArrowDOWN", angles[3]);
    link.setFromArrowUP(strokes[0]);
    link.setFromArrowDOWN(strokes[1]);
    link.setToArrowUP(strokes[2]);
    link.setToArrowDOWN(strokes[3]);
    adoptParts(link, {strokes[0], strokes[1], strokes[2], strokes[3]});
    link.setLengthFromArrowUP(lengths[0]);
    link.setLengthFromArrowDOWN(lengths[1]);
    link.setLengthToArrowUP(lengths[2]);
    link.setLengthToArrowDOWN(lengths[3]);
    link.setAngleFromArrowUP(angles[0]);
    link.setAngleFromArrowDOWN(angles[1]);
    link.setAngleToArrowUP(angles[2]);
    link.setAngleToArrowDOWN(angles[3]);
    withLinksAside(link, [&link] { link.updateNodes(); });
}

} // namespace boost::serialization

#endif
