// The handlers of the bank pages: payment types chosen on each page, the slip entry with its checks, the
// favoured bank and its bar-code type, the bill's bar code and blocks, the payment codes, the PIX keys,
// the FGTS boxes and the lookups, bound to each page's controls by name.
#include <QComboBox>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_paginas_boleto.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/slip/febraban.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

using namespace modalidade;

namespace {

// True for an empty text as well, so callers test the length beside it. Comparing with 0 to 9
// keeps out the digits of other scripts, which QChar::isDigit would accept.
bool soDigitos(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Tells whether the payment type is one whose entry is checked on this page. With "13, 19, 28, 30,
// 31" type "19" is checked and "01" is not.
bool ehBoleto(const PaginaBoleto& p, const QString& tipo) {
    if (p.geracao == PaginaBoleto::Santander) return tipo == "11" || tipo == "30" || tipo == "31";
    // Splitting compares whole codes, so "3" does not match "30, 31" as a plain text search would.
    if (p.geracao == PaginaBoleto::Primeira || p.geracao == PaginaBoleto::Bradesco)
        return QString(p.codigosBoleto).split(", ").contains(tipo);
    // Regional, Safra and Sicredi pages leave the reading of the list to naLista.
    return naLista(tipo, p.codigosBoleto);
}

}  // namespace

// Takes over the code in the entry box. It is also called by BarCodeEntradaExit for a typed line,
// so it must cope with an empty box and an unknown bank by itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::BarCodeEntradaEnter(int banco) {
    const PaginaBoleto* p = boletoDe(banco, leiaute_pagfor);
    if (!p) return;
    auto* entrada = controle<ui::Edit>(p->entrada);
    // Only the 745 page trims, so spaces alone count as no entry there, while on the other pages
    // they count as one.
    const QString texto = p->banco == 745 ? entrada->text().trimmed() : entrada->text();
    if (texto.isEmpty() || texto == "!") return;
    SetarCodBarraBoleto();
    // For the other generations the work ends with SetarCodBarraBoleto; only Safra stores both
    // codes here.
    if (p->geracao == PaginaBoleto::Safra) {
        // Only a whole bar code or line replaces the stored ones; any other length says so and keeps them.
        if (texto.size() != 44 && texto.size() != 47) {
            // The chosen layout affects only the wording: 44 or 47 characters are accepted
            // whichever layout is marked.
            const bool linha = controle<ui::RadioGroup>(p->layout)->itemIndex() == 1;
            ui::showMessage(
                linha ? QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")
                      : QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"),
                ui::MessageKind::Error);
            // The focus goes back before the abort, because nothing after silentAbort may run: the
            // lines below would clear the stored codes.
            entrada->setFocus();
            ui::silentAbort();
        }
        // The row must be in edit state before its fields are written.
        if (!editando()) row().edit();
        // Both fields are cleared first, so that a 44-digit bar code does not stay beside the
        // typed line of an earlier slip.
        f("LINHA_DIGITAVEL_BOLETO").clear();
        f("CODIGO_BARRA_BOLETO").clear();
        if (texto.size() == 44) f("CODIGO_BARRA_BOLETO").setValue(texto);
        if (texto.size() == 47) {
            f("LINHA_DIGITAVEL_BOLETO").setValue(texto);
            // The typed line is the bar code's 44 digits rearranged plus three field check digits,
            // 47 in all, so the bar code can be derived and both fields describe the same slip.
            f("CODIGO_BARRA_BOLETO").setValue(slip::CodigoBarrasDaLinhaDigitavel(texto));
        }
    }
}

// Checks the entry on leaving the box, in this order: the favoured bank is filled, the length and
// characters fit, the check digits agree. Each refusal aborts, so the hand-over to
// BarCodeEntradaEnter at the end happens only for an entry that was not refused.
void TF_Titulo_Pagar_Detalhe_Modalidade::BarCodeEntradaExit(int banco) {
    const PaginaBoleto* p = boletoDe(banco, leiaute_pagfor);
    if (!p) return;
    auto* entrada = controle<ui::Edit>(p->entrada);
    const QString texto = entrada->text();
    // Despite the name this covers three generations: Regional, Safra and Sicredi.
    const bool regional = p->geracao == PaginaBoleto::Regional || p->geracao == PaginaBoleto::Safra ||
                          p->geracao == PaginaBoleto::Sicredi;
    // The bank is demanded only once a code was entered; an empty box can be left without one.
    if (regional && controle<ui::Edit>(p->edBanco)->text().trimmed().isEmpty() && !texto.isEmpty()) {
        ui::showMessage("Informe o banco do fornecedor/pagamento para continuar!", ui::MessageKind::Warning,
                        QString::fromUtf8(".:: Advertência ::."));
        controle<QWidget>(p->edBanco)->setFocus();
        ui::silentAbort();
    }
    // Index 1 means the typed line; any other index, also -1 for no choice, is treated as a bar
    // code.
    const int layout = controle<ui::RadioGroup>(p->layout)->itemIndex();
    // Types outside the page's list skip the checks below, whatever was entered.
    if (ehBoleto(*p, modalidade()) && !texto.isEmpty()) {
        // The checks that follow rely on recusa not returning: after a length refusal the check
        // digit routine must not receive the short text.
        const auto recusa = [&](const QString& mensagem) {
            ui::showMessage(mensagem, ui::MessageKind::Error);
            entrada->setFocus();
            ui::silentAbort();
        };
        // Only whole entries are judged: a code of another length or with other characters would have its
        // check digits computed on positions that are not there.
        if (layout == 1) {
            // A line pasted with its dots and spaces is longer than 47 characters and is refused
            // here as well.
            if (texto.size() != 47 || !soDigitos(texto))
                recusa(QString::fromUtf8("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"));
            if (!ValidaLinhaDigitavelBoleto(texto))
                recusa(QString::fromUtf8(
                    "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!"));
        } else {
            // Length is tested before content, so the empty-text case of soDigitos does not matter
            // here.
            if (texto.size() != 44 || !soDigitos(texto))
                recusa(QString::fromUtf8("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
            if (!ValidaCodigoBarrasBoleto(texto))
                recusa(
                    QString::fromUtf8("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de "
                                      "Barras não confere!"));
        }
        // Santander stores only the bar code here, converting a typed line of 47 digits to its
        // 44-digit form first.
        if (p->geracao == PaginaBoleto::Santander) {
            if (!editando()) row().edit();
            f("CODIGO_BARRA_BOLETO")
                .setValue(layout == 1 ? slip::CodigoBarrasDaLinhaDigitavel(texto) : texto);
        }
    }
    // Also reached when the type is not a slip type. On the Safra page a line of the wrong length
    // is then still stopped, by the length test in BarCodeEntradaEnter.
    if (layout == 1) BarCodeEntradaEnter(banco);
}

// The first-generation slip pages: the bank's name, and its default bar-code type once per change of bank;
// the type's exit shows it and rebuilds the grid.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoBoletoPrimeiraGeracao(int pagina, bool padraoSemTipo) {
    // The empty layout selects the first 237 row, not the CNAB 240 one. The result is used without
    // a null test, so pagina must be a bank present in the table.
    const PaginaBoleto* p = boletoDe(pagina, {});
    auto* lbl = controle<ui::Label>(p->lblBanco);
    // The name is only for display, so a failed lookup must not keep the type default below from
    // being set.
    try {
        lbl->setCaption(
            BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, f("CODIGO_BANCO_FORNECEDOR").value())
                .toString());
    } catch (const std::exception&) {
        // the label keeps what it showed
    }
    auto* edTipo = controle<ui::DBEdit>(p->edTipo);
    const double banco = f("CODIGO_BANCO_FORNECEDOR").asFloat();
    const bool digitado = !controle<ui::Edit>(p->edBanco)->text().trimmed().isEmpty();
    // With NovoCodBanco at 237, entering 341 fetches the default type of 341; leaving the box
    // again with 341 keeps a type the user has since chosen. padraoSemTipo additionally fetches
    // the default when the type is empty. With a bank filled, no type and no change of bank,
    // neither branch runs.
    if (digitado && (banco != NovoCodBanco || (padraoSemTipo && f("ID_TIPO_CODBAR").isNull()))) {
        const double padrao = TipoCodBarPadrao(banco);
        // Remembered even when the bank has no default, so the lookup is not repeated on the next
        // exit.
        NovoCodBanco = banco;
        if (padrao > 0) f("ID_TIPO_CODBAR").setValue(padrao);
        edTipo->onExit(edTipo);
    } else if (!f("ID_TIPO_CODBAR").isNull() || f("CODIGO_BANCO_FORNECEDOR").isNull()) {
        edTipo->onExit(edTipo);  // an empty slip bank is refused there
    }
}

// Counterpart of bancoBoletoPrimeiraGeracao for the later pages. Here an empty type takes the
// default without a flag from the caller, and the type's exit handler runs whether or not the bank
// changed.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoBoletoCnab240(const PaginaBoleto& p) {
    auto* edBanco = controle<ui::DBEdit>(p.edBanco);
    auto* lbl = controle<ui::Label>(p.lblBanco);
    const QVariant codigo = f("CODIGO_BANCO_FORNECEDOR").value();
    // On Santander and Bradesco a failed name lookup is ignored; on the other pages it is thrown
    // on, so neither the default type nor the type's exit is reached.
    const bool ignoraFalha = p.geracao == PaginaBoleto::Santander || p.geracao == PaginaBoleto::Bradesco;
    try {
        lbl->setCaption(BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, codigo).toString());
    } catch (const std::exception&) {
        if (!ignoraFalha) throw;
    }
    // An empty label beside a filled code means that no name came back. The message and the focus
    // do not stop the method, and the default type is still worked out below.
    if (p.geracao == PaginaBoleto::Bradesco && lbl->text().isEmpty() && !codigo.isNull()) {
        ui::showMessage(QString::fromUtf8("Banco não encontrado. Verifique!"), ui::MessageKind::Error);
        edBanco->setFocus();
    }
    const double banco = f("CODIGO_BANCO_FORNECEDOR").asFloat();
    // The text test belongs only to the change of bank; a missing type enters this branch even
    // with an empty bank box.
    if ((!edBanco->text().trimmed().isEmpty() && banco != NovoCodBanco) || f("ID_TIPO_CODBAR").isNull()) {
        const double padrao = TipoCodBarPadrao(banco);
        NovoCodBanco = banco;
        if (padrao > 0) f("ID_TIPO_CODBAR").setValue(padrao);  // without a default the type stays
    }
    auto* edTipo = controle<ui::DBEdit>(p.edTipo);
    if (edTipo->onExit) edTipo->onExit(edTipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit() { bancoBoletoPrimeiraGeracao(237); }

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit() { bancoBoletoPrimeiraGeracao(399); }

// Shows the name of the branch code in the row, and clears the label when there is no active row
// or no code.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    auto* lbl = controle<ui::Label>("lblFilialCitiBank");
    if (!row().active() || f("CODIGO_FILIAL").asString().isEmpty()) {
        lbl->clear();
        return;
    }
    db::Query q;
    // The branch list is wrapped as a subquery because its column alias "Código" can be filtered
    // only from an outer level. The user's code goes in as a parameter, not as part of the text.
    q.setSql("SELECT /*PRG #6018 */ * FROM (" + SQL_FilialCitiBank + ") WHERE \"Código\" = :CODIGO_FILIAL");
    q.paramByName("CODIGO_FILIAL").setValue(f("CODIGO_FILIAL").asString());
    q.open();
    // An unknown code empties the label, so the name of the previous branch does not remain.
    lbl->setCaption(q.isEmpty() ? QString() : q.fieldByName("Filial").asString());
}

// Puts the type combos of these pages on the stored description. The search is by text, not by
// code, so the stored description must match the wording in the type lists.
void TF_Titulo_Pagar_Detalhe_Modalidade::sincronizaTipos() {
    const QString texto = f("DESCRICAO_MODALIDADE").asString();
    const QPair<const char*, const QVector<Tipo>& (*)()> combos[] = {
        {"DBComboBox1", tiposBradescoPagfor},
        {"DBComboBox2", tiposHSBC},
        {"dbFormaLancamento", tiposBB},
        {"dbFormaLancamentoReal", tiposReal},
        {"dbFormaLancamentoUnb", tiposUnibanco},
        {"dbFormaLancamentoCtb", tiposCitibank},
        {"dbFormaLancamentoItau", tiposItau},
        {"dbFormaLancamentoSantander", tiposSantander},
        {"DBCBFormaLancamentoBradesco", tiposBradescoCnab240}};
    // While this is set TipoModalidadeEscolhido returns at once. Without it, a change signal from
    // a combo set here would be taken for a user's choice and rewrite the row's fields.
    sincronizando_ = true;
    for (const auto& c : combos)
        controle<ui::ComboBox>(c.first)->setItemIndex(indiceDoTexto(c.second(), texto));
    sincronizando_ = false;
}

// The first Bradesco page's types: each shows its sub-page and writes its code; `escreve` false (the
// window being shown on a stored row) writes only the document type of a new credit row.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoBradescoPagfor(int indice, bool escreve) {
    // No choice gives -1; it must leave before the index is used on the type list.
    if (indice < 0 || indice >= tiposBradescoPagfor().size()) return;
    auto* pc = controle<ui::PageControl>("PageControl2");
    pc->setVisible(true);
    static const char* abas[] = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                                 "TabDDA"};
    // Leaves exactly one of the five tabs visible and makes it the active page. An empty legend
    // keeps the caption the tab already has.
    const auto so = [&](int aba, const QString& legenda) {
        for (int i = 0; i < 5; ++i) controle<ui::TabSheet>(abas[i])->setTabVisible(i == aba);
        auto* t = controle<ui::TabSheet>(abas[aba]);
        pc->setActivePage(t);
        if (!legenda.isEmpty()) t->setCaption(legenda);
    };
    const auto vis = [this](const char* n, bool v) { controle<QWidget>(n)->setVisible(v); };
    if (escreve) f("MODALIDADE_PAGAMENTO").setValue(tiposBradescoPagfor()[indice].codigo);
    // The cases are positions in tiposBradescoPagfor, not payment codes, so reordering that list
    // means renumbering them.
    switch (indice) {
        case 0:
            so(0, QString::fromUtf8("Crédito em Conta Corrente"));
            DBEdit1->setReadOnly(false);
            // Done only on a real choice; when a stored row is shown again its INSTRUCAO must
            // survive.
            if (escreve) controle<ui::DBEdit>("Edit1")->clear(), f("INSTRUCAO").clear();
            vis("Label45", true);
            vis("MovrenRadioGroup5", true);
            vis("Label3", false);
            vis("MovrenDBDateTimeEdit1", false);
            if (inserindo()) f("TIPO_DOCUMENTO").setValue("05");
            break;
        case 1:
            so(3, {});
            DBEdit1->setReadOnly(true);
            break;
        // DOC and the two TED types share one sub-page and differ in caption, in the lock on
        // DBEdit1 and in the date box.
        case 2:
        case 4:
        case 5:
            so(1, indice == 2   ? QString::fromUtf8("DOC - Documento de Ordem de Crédito")
                  : indice == 4 ? "TED CIP"
                                : "TED STR");
            DBEdit1->setReadOnly(indice == 4);
            controle<QWidget>("MovrenRadioGroup2")->setEnabled(true);
            // The click handler is run by hand so that whatever hangs on this group follows its
            // current choice, though nobody clicked.
            if (auto* tipoDoc = controle<ui::RadioGroup>("MovrenRadioGroup2"); tipoDoc->onClick) tipoDoc->onClick(tipoDoc);
            controle<QWidget>("MovrenRadioGroup3")->setEnabled(true);
            controle<QWidget>("MovrenRadioGroup4")->setEnabled(true);
            vis("Label2", indice != 2);
            vis("MovrenDBDateTimeEdit4", indice != 2);
            // Only a new row gets this default, so a value already stored is not overwritten by
            // choosing the type again.
            if (escreve && indice == 4 && inserindo()) f("CAMPO_LIVRE").setValue("C");
            break;
        case 3:
            so(0, QString::fromUtf8("Crédito em Conta Corrente Real Time"));
            DBEdit1->setReadOnly(false);
            vis("Label45", false);
            vis("MovrenRadioGroup5", false);
            vis("Label3", true);
            vis("MovrenDBDateTimeEdit1", true);
            break;
        case 6:
            so(2, {});
            DBEdit1->setReadOnly(true);
            // Goes through the bank's exit to bring its name and default type. Without a bank it
            // is skipped, as the type's exit refuses an empty one.
            if (escreve && f("CODIGO_BANCO_FORNECEDOR").asFloat() > 0) edBancoExit();
            break;
        case 7: {
            so(4, "Rastreamento de Titulos (DDA)");
            const QVariant b = f("CODIGO_BANCO_FORNECEDOR").value();
            // Shown only for a filled bank other than 237: 341 shows the panel, 237 or an empty
            // field hides it.
            vis("Panel14", !b.isNull() && f("CODIGO_BANCO_FORNECEDOR").asFloat() != 237);
            break;
        }
    }
}

// Finds the position from the stored code and replays the type with escreve false, which sets up
// the sub-page without rewriting the code. If no code matches, the page stays as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::restauraBradescoPagfor() {
    const QString tipo = modalidade();
    for (int i = 0; i < tiposBradescoPagfor().size(); ++i)
        if (tiposBradescoPagfor()[i].codigo == tipo) tipoBradescoPagfor(i, false);
}

// Sets up the HSBC page for one of its eight types. The small helpers below test escreve
// themselves, so the same switch serves both a user's choice and the showing of a stored row.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoHSBC(int indice, bool escreve) {
    // The limit of 8 goes with the captions array and the switch; all three follow the order of
    // tiposHSBC.
    if (indice < 0 || indice >= 8) return;
    auto* tab1 = controle<ui::TabSheet>("TabSheet1");
    auto* tab2 = controle<ui::TabSheet>("TabSheet2");
    auto* pc = controle<ui::PageControl>("PageControl3");
    static const char* legendas[] = {"Crédito em Conta Corrente",
                                     "Crédito Administrativo",
                                     "DOC - Documento de Ordem de Crédito",
                                     "Crédito em Conta Poupança",
                                     "Emissão de Cheque Salário",
                                     "Arrecadação de Tributos Federeais",
                                     "Liquidação de Títulos em Carteira de Cobrança no HSBC",
                                     "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"};
    // Positions 6 and 7 are the slip types on the second tab; 0 to 5 use the first.
    const bool boleto = indice >= 6;
    tab1->setTabVisible(!boleto);
    tab2->setTabVisible(boleto);
    auto* ativa = boleto ? tab2 : tab1;
    pc->setActivePage(ativa);
    ativa->setCaption(QString::fromUtf8(legendas[indice]));
    const auto campo = [&](const char* c, const QVariant& v) {
        if (escreve) f(c).setValue(v);
    };
    if (escreve) f("MODALIDADE_PAGAMENTO").setValue(tiposHSBC()[indice].codigo);
    // Locks or frees the branch pair and the account pair separately, greying what is locked.
    // conta(true, false) leaves the branch open and the account closed.
    const auto conta = [&](bool agencia, bool contaCorrente) {
        for (const char* e : {"DBEdit7", "DBEdit9"}) {
            controle<ui::DBEdit>(e)->setReadOnly(!agencia);
            controle<ui::DBEdit>(e)->setColor(agencia ? Qt::white : QColor(240, 240, 240));
        }
        for (const char* e : {"DBEdit8", "DBEdit10"}) {
            controle<ui::DBEdit>(e)->setReadOnly(!contaCorrente);
            controle<ui::DBEdit>(e)->setColor(contaCorrente ? Qt::white : QColor(240, 240, 240));
        }
    };
    // Hiding the INSS controls also empties their fields, so no hidden value stays in the row;
    // when a stored row is shown, they are only hidden.
    const auto inss = [&](bool mostra) {
        if (!mostra && escreve) {
            f("CODIGO_PARAMETRO_PAG_INSS").clear();
            f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        }
        for (const char* c : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
            controle<QWidget>(c)->setVisible(mostra);
    };
    // Puts in 399 only when the bank is empty, then runs the exit of the given box even if nothing
    // was filled. It returns early for a stored row, so showing one triggers no lookups or
    // messages.
    const auto banco399 = [&](const char* edit) {
        if (!escreve) return;
        if (f("CODIGO_BANCO_FORNECEDOR").isNull()) f("CODIGO_BANCO_FORNECEDOR").setValue(399);
        auto* e = controle<ui::DBEdit>(edit);
        if (e->onExit) e->onExit(e);
    };
    auto* servico = controle<ui::DBRadioGroup>("MovrenDBRadioGroup12");
    switch (indice) {
        case 0:
            // Only a new row gets account type "1" here; case 3 writes "2" on each choice, since
            // the savings type depends on it.
            if (inserindo()) campo("TIPO_CONTA", "1");
            servico->setEnabled(true);
            banco399("DBEdit6");
            conta(true, true);
            DBEdit1->setReadOnly(false);
            inss(false);
            break;
        case 1:
            servico->setEnabled(true);
            banco399("DBEdit6");
            conta(true, false);
            inss(false);
            break;
        case 2:
            servico->setEnabled(true);
            conta(true, true);
            inss(false);
            break;
        case 3:
            campo("TIPO_CONTA", "2");
            servico->setEnabled(true);
            banco399("DBEdit6");
            conta(false, true);
            inss(false);
            break;
        case 4:
            servico->setEnabled(true);
            banco399("DBEdit6");
            conta(false, false);
            inss(false);
            break;
        case 5:
            campo("FINALIDADE_DOC", "95");
            // The purpose is fixed at "95" for this type, so the group is locked. The other
            // account types enable it again, because the control keeps its state between choices.
            servico->setEnabled(false);
            banco399("DBEdit6");
            conta(false, false);
            inss(true);
            break;
        case 6:
            campo("TIPO_CONTA", "1");
            campo("FINALIDADE_DOC", "1");
            banco399("DBEdit13");
            break;
        case 7:
            // This type is for slips of other banks, so a 399 left by an earlier choice is
            // removed; a different bank stays.
            if (escreve && f("CODIGO_BANCO_FORNECEDOR").asFloat() == 399)
                f("CODIGO_BANCO_FORNECEDOR").clear();
            campo("TIPO_CONTA", "1");
            campo("FINALIDADE_DOC", "1");
            break;
    }
}

// Same search as restauraBradescoPagfor, over the eight HSBC types.
void TF_Titulo_Pagar_Detalhe_Modalidade::restauraHSBC() {
    const QString tipo = modalidade();
    for (int i = 0; i < 8; ++i)
        if (tiposHSBC()[i].codigo == tipo) tipoHSBC(i, false);
}

// Real, Unibanco, Citibank and Itaú: the type's code and defaults, then the field rules.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoPrimeiraGeracao(int banco) {
    // Name and list must be picked for the same bank, since the combo's index is used in the list.
    // Any value other than 356, 409 and 745 falls to Itaú.
    const char* nome = banco == 356   ? "dbFormaLancamentoReal"
                       : banco == 409 ? "dbFormaLancamentoUnb"
                       : banco == 745 ? "dbFormaLancamentoCtb"
                                      : "dbFormaLancamentoItau";
    const QVector<Tipo>& tipos = banco == 356   ? tiposReal()
                                 : banco == 409 ? tiposUnibanco()
                                 : banco == 745 ? tiposCitibank()
                                                : tiposItau();
    const int i = controle<ui::ComboBox>(nome)->itemIndex();
    const auto contribuinte = [&] {
        f("TIPO_CONTRIBUINTE").clear();
        f("ID_CONTRIBUINTE").clear();
    };
    const auto conta = [&] {
        for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            f(c).clear();
    };
    // Without a choice the code is empty: the tests by code equal to a type do not match, but the
    // bank's general clears and new-row defaults still run.
    const QString codigo = i >= 0 ? tipos[i].codigo : QString();
    if (i >= 0) {
        f("MODALIDADE_PAGAMENTO").setValue(codigo);
        f("DESCRICAO_MODALIDADE").setValue(tipos[i].texto);
    }
    if (banco == 356) {
        f("CODIGO_PARAMETRO_PAG_INSS").clear();
        f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        // General defaults come before the rules by type, so a type can override them: a new row
        // with "16" gets purpose "20" here and "22" further down.
        if (inserindo()) {
            f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
            f("TIPO_CONTRIBUINTE").setValue("2");
            f("FINALIDADE_DOC").setValue("20");
        }
        // The comma makes both actions one statement under the if; splitting them with a semicolon
        // would run contribuinte for every type.
        if (codigo == "01") f("CODIGO_BANCO_FORNECEDOR").setValue(356), contribuinte();
        if (codigo == "02")
            f("CONTA_CORRENTE_FORNECEDOR").clear(), f("DIGITO_CONTA_FORNECEDOR").clear(), contribuinte();
        if (codigo == "03" || codigo == "31" || codigo == "41" || codigo == "43") contribuinte();
        if (codigo == "10") {
            f("CODIGO_BANCO_FORNECEDOR").setValue(356);
            f("CONTA_CORRENTE_FORNECEDOR").clear();
            f("DIGITO_CONTA_FORNECEDOR").clear();
            contribuinte();
        }
        // On a new row the FGTS flag decides the purpose: "22" when it is 1, otherwise "98".
        if (codigo == "11" && inserindo())
            f("FINALIDADE_DOC").setValue(f("PAGAMENTO_FGTS").asInteger() == 1 ? "22" : "98");
        if ((codigo == "16" || codigo == "17" || codigo == "18" || codigo == "22" || codigo == "23" ||
             codigo == "24" || codigo == "25") &&
            inserindo())
            f("FINALIDADE_DOC").setValue("22");
        if (codigo == "18" && inserindo())
            f("CODIGO_RECEITA_TRIBUTO").setValue("6106"), f("VALOR_RECEITA_BRUTA_ACUMULADA").setValue(0);
        // These purposes are set on stored rows as well, unlike those guarded by inserindo.
        if (codigo == "26" || codigo == "27") f("FINALIDADE_DOC").setValue("22");
        if (codigo == "27") f("NUMERO_PARCELA_NOTIFICACAO").setValue("5");
        if (codigo == "30" || codigo == "31") f("FINALIDADE_DOC").setValue("98");
        // Positions in the Real list, not codes. This has to follow the defaults above, because it
        // also removes the person type just given to a new row.
        if (i < 0 || (i >= 5 && i <= 14)) {
            f("RAZAO_SOCIAL_FAVORECIDO").clear();
            f("TIPO_PESSOA_FAVORECIDO").clear();
        }
    } else if (banco == 409) {
        f("CODIGO_PARAMETRO_PAG_INSS").clear();
        f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        if (inserindo()) {
            f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
            f("CODIGO_COMPENSACAO").setValue("5");
        }
        // The range is again by position in the list, while the rules below go by code.
        if (i >= 0 && i <= 5) contribuinte();
        if ((codigo == "01" || codigo == "02") && inserindo()) f("FINALIDADE_DOC").setValue("2");
        if (codigo == "02" && inserindo()) f("CODIGO_COMPENSACAO").setValue("5");
        if (codigo == "02" || codigo == "03" || codigo == "04") f("CODIGO_BANCO_FORNECEDOR").setValue(409);
        if (codigo == "03") f("FINALIDADE_DOC").clear();
        if (codigo == "04" && inserindo()) f("FINALIDADE_DOC").setValue("7");
        if (codigo == "31") f("FINALIDADE_DOC").setValue("9");
        // These three types always carry contributor type "1" and purpose "6", also on a stored
        // row.
        if (codigo == "05" || codigo == "06" || codigo == "07") {
            f("TIPO_CONTRIBUINTE").setValue("1");
            f("FINALIDADE_DOC").setValue("6");
        }
        if (codigo == "05" && inserindo()) f("CODIGO_RECEITA_TRIBUTO").setValue("6106");
    } else if (banco == 745) {
        for (const char* c : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "FINALIDADE_DOC",
                              "CODIGO_COMPENSACAO"})
            f(c).clear();
        if (inserindo()) f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
        // The branch belongs to type "073" alone; any other type, or no choice, drops it.
        if (codigo != "073") f("CODIGO_FILIAL").clear();
    } else {
        if (inserindo()) {
            f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
            f("TIPO_CONTRIBUINTE").setValue("2");
            f("FINALIDADE_DOC").setValue("20");
        }
        if (codigo == "02" || codigo == "10") conta();
        // Both PIX types drop the bank and account. "45" keeps the key and clears the QR code;
        // "47" does the reverse, so the row does not hold both ways of paying.
        if (codigo == "45" || codigo == "47") {
            if (codigo == "45") ChavePixDoFornecedor();
            auto* pc = controle<ui::PageControl>("pgFormaLancItau");
            pc->setActivePage(controle<ui::TabSheet>("tbPIX"));
            f("CODIGO_BANCO_FORNECEDOR").clear();
            f("BANCO_CREDITO").clear();
            conta();
            if (codigo == "45")
                f("PIX_QRCODE").clear();
            else
                f("TIPO_CHAVE").clear(), f("CHAVE_PIX").clear();
            f("FINALIDADE_DOC").setValue("20");
        }
        if (codigo != "16") {
            f("CODIGO_PARAMETRO_PAG_INSS").clear();
            f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        }
        if (codigo == "45" || codigo == "47")
            controle<ui::TabSheet>("TabCreditoCCItau")->setTabVisible(false);
    }
    // Runs last for all four banks, so that the field rules meet the code and defaults already
    // written.
    ConfiguraCamposModalidade();
}

// Follows the same order as the Itaú branch: new-row defaults, then code and description, then the
// clears of the type, then the field rules.
void TF_Titulo_Pagar_Detalhe_Modalidade::tipoBradescoCnab240() {
    if (inserindo()) {
        f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
        f("TIPO_CONTRIBUINTE").setValue("2");
        f("FINALIDADE_DOC").setValue("01");
    }
    const int i = controle<ui::ComboBox>("DBCBFormaLancamentoBradesco")->itemIndex();
    if (i >= 0) {
        const Tipo& t = tiposBradescoCnab240()[i];
        f("MODALIDADE_PAGAMENTO").setValue(t.codigo);
        f("DESCRICAO_MODALIDADE").setValue(t.texto);
        const auto conta = [&] {
            for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                f(c).clear();
        };
        if (t.codigo == "02") conta();
        // As on the Itaú page, the key and the QR code exclude each other, and the bank data is
        // emptied for both.
        if (t.codigo == "45" || t.codigo == "47") {
            if (t.codigo == "45") ChavePixDoFornecedor();
            controle<ui::PageControl>("pgFormaLancBradesco")->setActivePage(controle<ui::TabSheet>("TabPix"));
            f("CODIGO_BANCO_FORNECEDOR").clear();
            f("BANCO_CREDITO").clear();
            conta();
            if (t.codigo == "45")
                f("PIX_QRCODE").clear();
            else
                f("TIPO_CHAVE").clear(), f("CHAVE_PIX").clear();
        }
    }
    // Asks modalidade() because the chosen type is known only inside the block above; with no
    // choice in the combo the clear still has a type to go by.
    if (modalidade() != "16") {
        f("CODIGO_PARAMETRO_PAG_INSS").clear();
        f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
    }
    ConfiguraCamposModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::tipoSantander() {
    f("CODIGO_PARAMETRO_PAG_INSS").clear();
    f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
    const int i = controle<ui::ComboBox>("dbFormaLancamentoSantander")->itemIndex();
    // The first type in the list and an empty choice keep the bank as it is. The default comes
    // before the type's own rules, so the account check for "01" below already sees the new bank.
    if (editando() && bancoModalidade() == 33 && i > 0) {
        const QVariant banco = bancoPadraoFavorecido();
        if (!banco.isNull()) {
            f("CODIGO_BANCO_FORNECEDOR").setValue(banco);
            f("BANCO_CREDITO").setValue(BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, banco));
        }
    }
    if (inserindo()) f("FINALIDADE_DOC").setValue("20");
    if (i >= 0) {
        const Tipo& t = tiposSantander()[i];
        f("MODALIDADE_PAGAMENTO").setValue(t.codigo);
        f("DESCRICAO_MODALIDADE").setValue(t.texto);
        if (t.codigo == "01") {
            f("CODIGO_COMPENSACAO").setValue("000");
            // The message informs but does not stop: with bank 341 the user is told, and the bank
            // then becomes 33.
            if (f("CODIGO_BANCO_FORNECEDOR").asFloat() != 33) {
                ui::showMessage(
                    QString::fromUtf8(
                        "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander "
                        "para efetuar o pagamento!!"),
                    ui::MessageKind::Information,
                    QString::fromUtf8(".:: Somente Transferência Bancária ::."));
                f("CODIGO_BANCO_FORNECEDOR").setValue(33);
            }
        }
        if (t.codigo == "03") f("CODIGO_COMPENSACAO").setValue("700");
        if (t.codigo == "10")
            for (const char* c : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                f(c).clear();
    }
    if (modalidade() != "16") {
        f("CODIGO_PARAMETRO_PAG_INSS").clear();
        f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
    }
    // Positions in the Santander list that accept the electronic payment note. With no choice, -1,
    // it is not accepted either.
    const bool permite = i == 0 || i == 1 || i == 2 || i == 3 || i == 8;
    const db::Field* obs = detalhe_.Q_TituloPagar().findField("OBSERVACAO_PAGFOR");
    // The null test comes first, for a query without this field. This is only a warning; the
    // chosen type stays.
    if (!permite && obs && !obs->asString().trimmed().isEmpty())
        ui::showMessage(
            QString::fromUtf8(
                "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                "permite o envio.\nPor Favor verificar."),
            ui::MessageKind::Warning);
    ConfiguraCamposModalidade();
}

// Entry point when a type is chosen on a bank page: it passes the choice to that bank's method,
// which writes the row and adjusts the controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoModalidadeEscolhido(int banco) {
    // Stops the combos being set by sincronizaTipos, and any choice while the row is not being
    // edited, from writing fields.
    if (sincronizando_ || !editando()) return;
    switch (banco) {
        case 1:
            SetaModalidadeBB();
            ConfiguraCamposModalidade();
            break;
        case 33:
            tipoSantander();
            break;
        case 237:
            // Bank 237 has two pages with separate combos and type lists, so the layout must pick
            // the same one here as in boletoDe.
            if (leiaute_pagfor == "CNAB 240") {
                tipoBradescoCnab240();
            } else {
                const int i = controle<ui::ComboBox>("DBComboBox1")->itemIndex();
                // Only the description is written here; the code is written by tipoBradescoPagfor,
                // which itself returns on -1.
                if (i >= 0) f("DESCRICAO_MODALIDADE").setValue(tiposBradescoPagfor()[i].texto);
                tipoBradescoPagfor(i, true);
            }
            break;
        case 399: {
            const int i = controle<ui::ComboBox>("DBComboBox2")->itemIndex();
            // The same limit of 8 as in tipoHSBC keeps description and code in step.
            if (i >= 0 && i < 8) f("DESCRICAO_MODALIDADE").setValue(tiposHSBC()[i].texto);
            tipoHSBC(i, true);
            break;
        }
        case 341:
        case 356:
        case 409:
        case 745:
            tipoPrimeiraGeracao(banco);
            break;
        // Banks not listed above get no action here.
        default:
            break;
    }
}
