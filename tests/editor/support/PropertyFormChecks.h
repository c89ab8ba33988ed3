#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_PROPERTYFORMCHECKS_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_PROPERTYFORMCHECKS_H

#include "editor/support/FormInspection.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QDialog;
class QWidget;

// What the item property forms share: the "Brush", "Pen" and "Fill Brush"
// groups with their style lists, the "Path" placeholder, and OK and Cancel as
// the only buttons that end the dialog.
namespace vaxlor::test {

extern const QStringList brushStyleEntries;
extern const QStringList penStyleEntries;
extern const QStringList capStyleEntries;
extern const QStringList joinStyleEntries;

/// The children of the "Brush" group.
std::vector<PlacedWidget> brushGroup(const char *parent = "groupBox");

/// The children of the "Pen" group; the two label widths and the name of the
/// width label are what differ from form to form.
std::vector<PlacedWidget> penGroup(int penStyleWidth, int capStyleWidth, const char *widthLabel = "label_15");

/// The children of the "Fill Brush" group.
std::vector<PlacedWidget> fillBrushGroup();

std::vector<PlacedWidget> concat(std::initializer_list<std::vector<PlacedWidget>> parts);

/// The group box of that name below the dialog, with its title and minimum size.
void expectGroup(const QDialog &dialog, const char *name, const char *title, QSize minimum);

/// The style lists of every pen and brush combo the dialog has, and every
/// combo of the dialog at its first entry.
void expectPenAndBrushLists(const QDialog &dialog);

/// The "Path" group (groupBox_3) holds nothing but its placeholder label.
void expectPathPlaceholder(const QDialog &dialog, QSize minimum);

/// Shown, the dialog ends accepted by OK and rejected by Cancel.
void expectOkAcceptsAndCancelRejects(const std::function<void(QDialog &)> &setup);

/// Every other push button is left for the item to connect: clicking it
/// does not end the shown dialog.
void expectOtherButtonsKeepTheDialogOpen(const std::function<void(QDialog &)> &setup);

/// Exactly the named widgets below root set a font of their own, and that
/// font sets nothing but the family.
void expectFontFamilyOnlyOn(const QWidget *root, const QString &family, QStringList names);

} // namespace vaxlor::test

#endif
