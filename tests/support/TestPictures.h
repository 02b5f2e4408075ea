#pragma once
#include <QByteArray>

// A PNG of width × height pixels of one half-transparent red, in the few
// kilobytes any picture of one colour takes: what its header gives is what a
// decoder allocates, 4 bytes a pixel (8000 × 4000: a file of 130 KB, 128 MB
// decoded). The same bytes for the same size.
QByteArray OneColourPng(int width, int height);
