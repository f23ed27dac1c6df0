#pragma once
// The payable detail's handlers of its modality rows (Q_Titulo_Modalidade): after opening, the title's
// portfolio value follows the rows and the detail's "Adiciona" follows what is left to pay; a new row's
// defaults; and the checks a row passes before it is posted. The detail installs them on its query.
#include <QString>

class DetalheTituloModalidade;
class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace db {
class Query;
}

// Installs afterOpen, afterInsert and beforePost on the detail's modality rows. `janela` may be null
// until the detail has created its modality window (the grid values are then not copied before a post).
void InstalaEventosModalidade(DetalheTituloModalidade& detalhe,
                              TF_Titulo_Pagar_Detalhe_Modalidade* const* janela);

void Q_Titulo_ModalidadeAfterOpen(DetalheTituloModalidade& detalhe);
void Q_Titulo_ModalidadeAfterInsert(DetalheTituloModalidade& detalhe);
void Q_Titulo_ModalidadeBeforePost(DetalheTituloModalidade& detalhe,
                                   TF_Titulo_Pagar_Detalhe_Modalidade* janela);
// The favoured party's CPF or CNPJ, when the configuration asks for it.
void ValidaDocumentoFavorecido(db::Query& modalidade);

// The statement of the modality rows of one title (:SEQUENCIAL_TITULO_PAGAR), with the account fallbacks,
// bank names, GPS code, totals and typeable-line blocks the window reads; and the update statements.
QString SqlTituloModalidade();
void PreparaTituloModalidade(db::Query& q);
