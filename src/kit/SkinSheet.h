#pragma once
#include <QString>
#include <functional>

// A skin's style sheet as the program hands it to Qt. Qt opens every picture
// a sheet names (url(...)) itself, by its name, for every widget it draws, and
// a sheet may set any property of a widget (qproperty-...), a page or a
// picture to load among them; a skin is a file of the home, which any clerk
// may have written. So the sheet Qt gets names no file but copies the
// program made of the pictures it read itself, and a skin written in any way
// this rewrite does not take whole (an escape, which Qt decodes before it
// reads the sheet; a property set; an import; an unclosed string or comment;
// a url( in a string or in a spelling the rewrite does not read) is not
// used at all.
struct TSkinSheet {
    QString sheet;   // what Qt gets; empty when refused
    QString refusal; // why the skin is not used, in the clerk's words ("它含有…")
};
// The copy Qt is to read of the picture a skin names (as the skin spells it),
// or empty when it is not shown.
using TSkinPictureCopy = std::function<QString(const QString& named)>;
TSkinSheet RewriteSkinSheet(const QString& text, const TSkinPictureCopy& copy);
