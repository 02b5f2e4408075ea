#pragma once

// Registers the goods windows: the catalogue, the goods forms, the class
// dialogs, the bill-of-materials line dialog and the picture dialogs.
void RegisterGoodsForms();
