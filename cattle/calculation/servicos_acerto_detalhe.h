#pragma once
// What the settlement detail window does to a settlement besides adding and removing lots: its occurrences,
// the advances deducted in its notes, the effect of a return line on its values, the Funrural and FUNDEINFRA
// credited on its notes, the closed-meanwhile check and the justification of advances left out.
#include <QDate>
#include <QString>
#include <QVariant>

#include "cattle/settlement/subtotal_acerto.h"

namespace db {
class Connection;
}

namespace calculo {

// --- Occurrences -----------------------------------------------------------------------------------

struct OcorrenciaAcerto {
    double id = 0;  // 0 for a new one
    double idAcerto = 0;
    double idAcertoNotaFiscal = 0;
    QDate data;
    QVariant codigo;  // the occurrence type (KORVA_PEC.OCORRENCIA)
    QString observacao;
    double valor = 0;
    double valorAnterior = 0;  // the stored value when an occurrence is changed
};

// Checks an occurrence before it is written. False: the row is blank and is dropped without a word.
// Raises Recusa with the first failure: a missing date, code or observation, an unknown code, or a balance
// of the note's occurrences that would take the note's value below zero.
bool validaOcorrencia(db::Connection& c, OcorrenciaAcerto& o, bool pessoaJuridica, double valorNota);
// Writes it (a new one gets its key and origin 'M').
void gravaOcorrencia(db::Connection& c, OcorrenciaAcerto& o);
// Deletes a manual occurrence. Refused for the TFSA calculation's ones (origin 'A') and, in a company of
// country 5860, for those of the IVA retention; other origins are left alone (false). With
// `notaEntradaDaUnica` (the grid's only occurrence, on a note whose incoming note is given) the note's
// payables and the payment-form lines using them go first, in the same transaction.
bool excluiOcorrencia(db::Connection& c, double idOcorrencia, int codigoPais, const QVariant& notaEntradaDaUnica = {});

// --- Advances ----------------------------------------------------------------------------------------

// Carries the order's staged advances into the incoming note of a legal-person settlement, all in one
// transaction: a failure leaves the note's earlier advances and the staged rows as they were and raises
// "Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r" with the cause. A note without incoming
// note is refused with "Não existe Nota de Entrada gerada para lançar Adiantamentos!".
void incluiAdiantamentosPessoaJuridica(db::Connection& c, double idOrdem, double sequencialNotaEntrada);

// The settlement's values after every advance of the note was removed, computed over its lots as adding a lot
// computes them (gross, Funrural, bonuses), the advances left in other notes deducted from the net value;
// expenses and purchase advances 0.
struct ValoresSemAdiantamento {
    double valorBruto = 0, valorLiquido = 0, valorAdiantamento = 0, valorFunrural = 0, valorRessarcimento = 0;
};
// Removes the note's advances and writes the settlement's new values in one transaction.
ValoresSemAdiantamento excluiAdiantamentos(db::Connection& c, double codigoEmpresa, double idAcerto,
                                           double sequencialNotaEntrada);

// --- Returns ---------------------------------------------------------------------------------------

// A return line written or removed on a natural-person settlement of a company that adds returns to the
// incoming note raises (or lowers) its gross and net values by the line's value.
void aplicaDevolucao(db::Connection& c, double codigoEmpresa, double idAcerto, double valorDevolucao);

// --- Contributions and checks ------------------------------------------------------------------------

double ValorFunruralNota(db::Connection& c, double codigoEmpresa, double sequencialNotaEntrada);
double ValorFunruralAcerto(db::Connection& c, double codigoEmpresa, double idAcerto);
double ValorFundeinfraAcerto(db::Connection& c, double codigoEmpresa, double idAcerto);

// The settlement was closed meanwhile: its stored closed flag differs from the window's. Raises Recusa
// "Atenção! Acerto já foi encerrado. Por favor, verifique!" then; a settlement deleted meanwhile passes.
void VerificaAcertoEncerrado(db::Connection& c, double idAcerto, int encerradoJanela);

// Records why a settlement was closed with open advances left out; fewer than 3 characters are refused.
void gravaJustificativaAdiantamento(db::Connection& c, double idAcerto, const QString& justificativa);

}  // namespace calculo
