#pragma once
#include "documents/DocumentKind.h"

// The sales return (XT, jxc_xsthd / jxc_xsthsp): goods a customer brings back
// into a warehouse. Its header keeps its amounts negative, its lines positive.
const TDocumentKind& SalesReturnKind();
