/*
 * Collects URLs through a QDesktopServices handler, which finds the slot Open by its name at run
 * time.
 */
#include "OpenedUrls.h"
#include <QDesktopServices>

TOpenedUrls::TOpenedUrls(const QString& s) : scheme(s) { QDesktopServices::setUrlHandler(scheme, this, "Open"); }

TOpenedUrls::~TOpenedUrls() { QDesktopServices::unsetUrlHandler(scheme); }

void TOpenedUrls::Open(const QUrl& url) { urls << url; }
