// The accounting of a stand-alone outgoing note's item: when the company's accounting parameters ask sales
// exits for a cost object, the editor resolves the item's credit account when it is shown and, for an
// account that needs a cost centre, shows it with the cost object, copied from the note's order category or
// chosen by the user. The note detail refuses to post such an item without a cost object.
#include <QHBoxLayout>

#include "framework/korva.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "notes/standalone/contas_credito_avulsa.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

void colore(QWidget* w) { ui::setColor(w, ui::stringToColor(w->isEnabled() ? "clWindow" : "clMenu")); }

}  // namespace

void TF_NotasFiscaisAvulsasItensDetalhe::criaPainelContaContabil() {
    Pn_ContaContabil = new ui::Panel(this, "Pn_ContaContabil");
    Corpo->addWidget(Pn_ContaContabil);
    auto* l = new QHBoxLayout(Pn_ContaContabil);
    campoItem(l, Pn_ContaContabil, itens_, "DBEditConta", QString::fromUtf8("Conta Contábil"), "CONTA")->setEnabled(false);
    textoItem(l, Pn_ContaContabil, itens_, "DBTextDescricaoConta", "DESCRICAO_CONTA_CONTABIL");
    Edt_ObjetoCusto = campoItem(l, Pn_ContaContabil, itens_, "Edt_ObjetoCusto", "Objeto Custo", "CODIGO_OBJETO_CUSTO");
    SpB_ObjetoCusto = botaoItem(l, Pn_ContaContabil, "SpB_ObjetoCusto");
    textoItem(l, Pn_ContaContabil, itens_, "DBTextDescricaoObjetoCusto", "DESCRICAO_OBJETO_CUSTO");
    SpB_ObjetoCusto->onClick = [this](QObject*) { SpB_ObjetoCustoClick(); };
    Edt_ObjetoCusto->onExit = [this](QObject*) { Edt_ObjetoCustoExit(); };
    ligaF3(Edt_ObjetoCusto, [this] {
        if (SpB_ObjetoCusto->isEnabled()) SpB_ObjetoCusto->click();
    });
    Pn_ContaContabil->hide();

    Qr_Contabiliza_Saida_Grupo = contas_credito_avulsa::novaConsultaGrupo();
    Qr_Contabiliza_Saidas_Avulsa = contas_credito_avulsa::novaConsultaAvulsa();
}

void TF_NotasFiscaisAvulsasItensDetalhe::mostraContaContabil() {
    V_PlanoContasUnificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Pn_ContaContabil->hide();
    V_SaidaVendaObjetoCusto = ParametroContabil("v$saida_venda_objeto_custo", "C").toString();
    V_CategoriaGrupofamilia = ParametroContabil("p$categoria_grupofamilia", "N").toDouble();
    V_ContaDebitoCteSubstituto = ParametroContabil("v$conta_debito_cte_substituto", "N").toDouble();
    if (item().fieldByName("TIPO").asString() != "M") carregarContaContabil();
}

void TF_NotasFiscaisAvulsasItensDetalhe::carregarContaContabil() {
    Pn_ContaContabil->hide();
    Edt_ObjetoCusto->setEnabled(false);
    SpB_ObjetoCusto->setEnabled(false);
    db::Query& q = V_CategoriaGrupofamilia != 0 ? *Qr_Contabiliza_Saida_Grupo : *Qr_Contabiliza_Saidas_Avulsa;
    db::Query& nota = detalhe_.notaSaida();
    db::Query& it = item();
    contas_credito_avulsa::abre(
        q, nota.fieldByName("CODIGO_EMPRESA").value(), nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value(),
        it.fieldByName("CODIGO_PRODUTO").asString(),
        it.fieldByName("CODIGO_MATERIAL").isNull() ? QVariant() : QVariant(it.fieldByName("CODIGO_MATERIAL").asFloat()),
        V_ContaDebitoCteSubstituto);
    if (q.isEmpty() || V_SaidaVendaObjetoCusto != "C") return;
    if (q.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() != 1) return;
    if (emEdicao()) {
        it.fieldByName("POSSUI_OBJETO_CUSTO").setValue(q.fieldByName("POSSUI_OBJETO_CUSTO").value());
        it.fieldByName("CONTA").setValue(q.fieldByName("CONTA").value());
        it.fieldByName("CODIGO_CONTA_CONTABIL").setValue(q.fieldByName("CODIGO_CONTA_CONTABIL").value());
        it.fieldByName("DESCRICAO_CONTA_CONTABIL").setValue(q.fieldByName("DESCRICAO").value());
        it.fieldByName("POSSUI_CENTRO_CUSTO").setValue(q.fieldByName("POSSUI_CENTRO_CUSTO").value());
        // An order category with a cost object imposes it; otherwise the user chooses one.
        if (nota.fieldByName("CODIGO_OBJETO_CUSTO").asFloat() != 0) {
            it.fieldByName("CODIGO_OBJETO_CUSTO").setValue(nota.fieldByName("CODIGO_OBJETO_CUSTO").value());
            it.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(nota.fieldByName("DESCRICAO_OBJETO_CUSTO").value());
        } else {
            Edt_ObjetoCusto->setEnabled(true);
            SpB_ObjetoCusto->setEnabled(true);
        }
    }
    colore(Edt_ObjetoCusto);
    Pn_ContaContabil->show();
}

void TF_NotasFiscaisAvulsasItensDetalhe::SpB_ObjetoCustoClick() {
    focaSePuder(Edt_ObjetoCusto);
    QString sql =
        "SELECT CODIGO_OBJETO_CUSTO \"Objeto Custo\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO\n"
        " WHERE ATIVO = 1 AND DESCRICAO LIKE :WordSearch";
    // Under one chart of accounts the list keeps to the account's cost objects, once it has more than one.
    const bool porConta = V_PlanoContasUnificado == 1 && item().fieldByName("POSSUI_OBJETO_CUSTO").asFloat() > 1;
    ParametrosPesquisa parametros;
    if (porConta) {
        sql += "\n   AND CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
               "                                WHERE O.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)";
        parametros = {{"CODIGO_CONTA_CONTABIL", item().fieldByName("CODIGO_CONTA_CONTABIL").value()}};
    }
    sql += "\n ORDER BY DESCRICAO";
    const QVariant codigo = PesquisaGlobalParametros(sql, 1, true, parametros);
    if (codigo.isNull() || !codigo.isValid()) return;
    item().fieldByName("CODIGO_OBJETO_CUSTO").setValue(codigo);
    Edt_ObjetoCustoExit();
}

void TF_NotasFiscaisAvulsasItensDetalhe::Edt_ObjetoCustoExit() {
    if (!emEdicao()) return;
    db::Query& it = item();
    if (it.fieldByName("CODIGO_OBJETO_CUSTO").asFloat() == 0) {
        it.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(QVariant());
        return;
    }
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT CODIGO_OBJETO_CUSTO, DESCRICAO, NVL(ATIVO, 0) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O",
        {{"O", it.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Objeto Custo não localizado, ou não cadastrada no Ardeno. !"),
                        ui::MessageKind::Warning);
        it.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(QVariant());
        focaSePuder(Edt_ObjetoCusto);
        throw ui::Abort();
    }
    if (rs.rows[0].value(2).toInt() == 0) {
        ui::showMessage("Objeto Custo " + it.fieldByName("CODIGO_OBJETO_CUSTO").asString() + "-" +
                            rs.rows[0].value(1).toString() + QString::fromUtf8("não está ativo. !"),
                        ui::MessageKind::Warning);
        focaSePuder(Edt_ObjetoCusto);
        it.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(QVariant());
        throw ui::Abort();
    }
    it.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(rs.rows[0].value(1));
}

bool TF_NotasFiscaisAvulsasItensDetalhe::painelContaVisivel() const {
    return Pn_ContaContabil && !Pn_ContaContabil->isHidden();
}

QWidget* TF_NotasFiscaisAvulsasItensDetalhe::editObjetoCusto() { return Edt_ObjetoCusto; }
