/*
 * Loads images and one HTML page by their ":/" paths, so a resource that was not built into the
 * program or cannot be decoded makes a test fail. One path list drives two tests: the first needs
 * each image to load, to be at least 24 by 24 and to hold more than one colour, the second looks
 * at shape and alpha of the icons alone. The last two tests check the encoding of one picture and
 * the page's HTML tags.
 */
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Every image the forms, the items and the program start address.
const char *const imagePaths[] = {
    ":/File/icons/filenew.png", ":/File/icons/fileopen.png", ":/File/icons/filesave.png",
    ":/File/icons/fileclose.png", ":/File/icons/fileprint.png", ":/File/icons/exit.png",
    ":/File/icons/fileimport.png", ":/File/icons/fileexport.png",
    ":/Edit/icons/undo.png", ":/Edit/icons/redo.png", ":/Edit/icons/editcut.png", ":/Edit/icons/editcopy.png",
    ":/Edit/icons/editpaste.png", ":/Edit/icons/editdelete.png", ":/Edit/icons/view_tree.png",
    ":/View/icons/viewmag+.png", ":/View/icons/viewmag-.png", ":/View/icons/viewmag1.png",
    ":/Objects/icons/group.png", ":/Objects/icons/ungroup.png", ":/Objects/icons/aleft.png",
    ":/Objects/icons/ahcenter.png", ":/Objects/icons/aright.png", ":/Objects/icons/atop.png",
    ":/Objects/icons/avcenter.png", ":/Objects/icons/abottom.png",
    ":/Tools/icons/ganttSelect.png", ":/Tools/icons/move.png", ":/Tools/icons/rotate.png",
    ":/Tools/icons/pmscale.png", ":/Tools/icons/editclear.png", ":/Tools/icons/color_line.png",
    ":/Tools/icons/linetool.png", ":/Tools/icons/beziertool.png", ":/Tools/icons/polygontool.png",
    ":/Tools/icons/recttool.png", ":/Tools/icons/roundrect.png", ":/Tools/icons/pmsphere.png",
    ":/Tools/icons/pmtriangle.png", ":/Tools/icons/text.png", ":/Tools/icons/svglogo.png",
    ":/Tools/icons/frame_image.png", ":/Tools/icons/link.png", ":/Tools/icons/arrowLink.png",
    ":/Tools/icons/transition.png", ":/Tools/icons/place.png", ":/Tools/icons/relaystation.png",
    ":/Tools/icons/select.png", ":/Tools/icons/merge.png",
    ":/Simulation/icons/run.png", ":/Simulation/icons/runprog.png", ":/Simulation/icons/whatsnext.png",
    ":/Help/icons/documentinfo.png", ":/Help/icons/help.png", ":/Help/icons/webarchiver.png",
    ":/OK/icons/ok.png",
    ":/Text/icons/text_bold.png", ":/Text/icons/text_italic.png", ":/Text/icons/text_under.png",
    ":/Text/icons/text_strike.png",
    ":/Image/icons/pelta_color_64.png", ":/Image/images/splash.png", ":/Image/images/pelta_color.png",
    ":/Image/images/fortune.jpg",
};

TEST(Resources, EveryImagePathHoldsADrawnImage)
{
    for (const char *path : imagePaths) {
        SCOPED_TRACE(path);
        const QImage image(path);
        // A null image has no pixel to read at (0, 0), so the test stops here. ASSERT leaves the
        // whole test, so paths after the first unreadable one are not tried in that run.
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 24);
        EXPECT_GE(image.height(), 24);
        // Not one flat colour: something is drawn.
        const QRgb corner = image.pixel(0, 0);
        // Both loop conditions look at drawn, so the scan ends at the first pixel that differs
        // from the top left one. pixel() includes alpha, so a change in transparency alone counts
        // too.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = image.pixel(x, y) != corner;
        }
        EXPECT_TRUE(drawn);
    }
}

TEST(Resources, IconsAreSquareWithATransparentBackground)
{
    for (const char *path : imagePaths) {
        const QString name = QString::fromLatin1(path);
        // The three pictures under /images/ may have other proportions and no alpha.
        // pelta_color_64.png lies under /icons/ and is checked.
        if (!name.contains("/icons/"))
            continue;
        SCOPED_TRACE(path);
        const QImage image(name);
        EXPECT_EQ(image.width(), image.height());
        // This asks only whether the pixel format carries alpha, not whether some pixel is
        // transparent. It also catches an image that failed to load, which would pass the size
        // comparison as 0 == 0.
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

TEST(Resources, FortunePictureIsAJpeg)
{
    QImageReader reader(":/Image/images/fortune.jpg");
    // Qt names the format "jpeg" whatever the file's suffix is, and gives an empty name when no
    // handler can read the data.
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_TRUE(reader.canRead());
}

TEST(Resources, HoldTheManualPage)
{
    QFile manual(":/Help/html/manual.html");
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QByteArray page = manual.readAll();
    // The tag is left open here so that it may carry attributes.
    EXPECT_TRUE(page.contains("<html"));
    EXPECT_TRUE(page.contains("</html>"));
}

} // namespace
