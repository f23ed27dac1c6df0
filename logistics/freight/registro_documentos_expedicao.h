#pragma once
// Makes the document-model printing and the shipped-box transfer windows openable by their form names.
void RegistraJanelasDocumentosExpedicao();
