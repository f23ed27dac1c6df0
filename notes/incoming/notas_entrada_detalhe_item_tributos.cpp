// The item editor's tax rules: the tax-situation check every handler ends with, the classification and credit
// fields, the release boxes and the change protocol, and the relieved, monophasic and DIFAL ICMS and the
// PIS/COFINS situation of the item.
#include <cmath>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/item_ibscbs.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariantList linha(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
    const db::ResultSet rs = conexao().select(sql, v);
    return rs.rows.isEmpty() ? QVariantList() : QVariantList(rs.rows[0].begin(), rs.rows[0].end());
}

void cor(QWidget* w, const char* nome) { ui::setColor(w, ui::stringToColor(nome)); }

void habilita(QWidget* w, bool on, const char* ligado = "clWindow", const char* desligado = "clMenu") {
    if (!w) return;
    w->setEnabled(on);
    cor(w, on ? ligado : desligado);
}

const QStringList kCstMonofasico = {"002", "015", "053", "061"};

[[noreturn]] void recusa(const QString& texto, QWidget* foco) { recusaEntrada(texto, ui::MessageKind::Error, foco); }

}  // namespace

// --- The tax-situation check --------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                                                   const QString& situacao_pis_cofins, bool pergunta,
                                                   bool atualiza_base, bool atualiza_valor_imposto,
                                                   bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                   bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                                                   bool atualiza_valor_pis, bool atualiza_valor_cofins,
                                                   bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    db::Query& n = nota();
    // 1. Classification; a situation without a row reads as type 0 (not taxed).
    const QVariantList icms = linha("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0),\n"
                                    "       NVL(CODIGO_TIPO_REDUCAO, 0), NVL(DIFERIMENTO, 0) /*PRG #6775*/\n"
                                    "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                                    {{"C", situacao_icms}});
    V_Codigo_TipoTributacao = icms.isEmpty() ? 0 : icms[0].toInt();
    const int st = icms.isEmpty() ? 0 : icms[1].toInt();
    V_CodigoTipoReducao = icms.isEmpty() ? 0 : icms[2].toInt();
    V_Diferimento = icms.isEmpty() ? 0 : icms[3].toInt();
    V_CodigoSituacaoTributaria = situacao_icms;
    const int tipoIpi = conexao()
                            .scalar("SELECT NVL(MAX(CODIGO_TIPO_TRIBUTACAO), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                                    " WHERE CODIGO_SITUACAO_IPI = :C /*PRG #6775*/",
                                    {{"C", situacao_ipi}})
                            .toInt();
    const int tipoPis = conexao()
                            .scalar("SELECT NVL(MAX(CODIGO_TIPO_TRIBUTACAO), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                    " WHERE CODIGO_SITUACAO = :C /*PRG #6775*/",
                                    {{"C", situacao_pis_cofins}})
                            .toInt();
    V_TributacaoMonofasica = kCstMonofasico.contains(situacao_icms);
    // 2. CFOP kind.
    QString tipoNatureza;
    if (numero("CODIGO_NATUREZA_OPERACAO") != 0)
        tipoNatureza = conexao()
                           .scalar("SELECT TIPO_NATUREZA FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C",
                                   {{"C", numero("CODIGO_NATUREZA_OPERACAO")}})
                           .toString();
    DBEdit45->setEnabled(false);
    DBEdit37->setEnabled(tipoNatureza == "FE");
    // 3. Price-list value.
    const double pauta = numero("VALOR_UNITARIO_PAUTA") > 0
                             ? Redonda(2, numero("VALOR_UNITARIO_PAUTA") * numero("QUANTIDADE_CONVERSAO"))
                             : 0.0;
    // 4. Deferral.
    HabilitaDiferimento(situacao_icms, edtIcmsDiferido, V_Diferimento);
    // 5. Shares of the note's discount, expenses and freight; none when the divisor is 0.
    const double mercadoria = numero("VALOR_MERCADORIA");
    const double descontos = n.fieldByName("DESCONTOS").asFloat(), despesas = n.fieldByName("DESPESAS_ACESSORIAS").asFloat(),
                 frete = n.fieldByName("FRETE").asFloat(), produtos = n.fieldByName("TOTAL_PRODUTOS").asFloat(),
                 servico = n.fieldByName("VALOR_SERVICO").asFloat();
    double desconto = 0, acrescimo = 0;
    const double divisor = servico + produtos;
    const double s = divisor != 0 ? mercadoria * 100 / divisor : 0;
    if (descontos > 0) desconto = descontos * s / 100;
    if (despesas > 0) acrescimo = despesas * s / 100;
    if (frete > 0 && produtos != 0) acrescimo += frete * (mercadoria * 100 / produtos) / 100;
    const double baseValor = mercadoria + acrescimo - desconto;
    const bool transfereOuRegime = detalhe_->vnotaTransferenciaICMS == 1 || detalhe_->V_PossuiRegimeEspecial == 1;
    const bool cst090 = transfereOuRegime && situacao_icms == "090";
    auto diferido = [&] { return numero("ICMS_DIFERIDO"); };
    // The ICMS base: the price-list base, else the base amount less the reduction.
    auto baseCalculada = [&] {
        const double red = numero("REDUCAO_ICMS");
        if (numero("MODALIDADE_ICMS") == 1 && pauta > 0) {
            const double d = pauta + acrescimo - desconto;
            return d - red * d / 100;
        }
        return baseValor * (1 - red / 100);
    };
    auto baseVazia = [&] { return item().fieldByName("BASE_CALCULO_ICMS").isNull() || numero("BASE_CALCULO_ICMS") == 0; };
    if (V_Codigo_TipoTributacao == 1) {
        // 6. Taxed.
        const bool reduz = V_CodigoTipoReducao != 0;
        habilita(DBEdit20, reduz, "clWindow", "clInactiveBorder");
        if (!reduz && numero("REDUCAO_ICMS") != 0) grava("REDUCAO_ICMS", 0);
        if (!V_TributacaoMonofasica) {
            if (baseVazia() || atualiza_base) {
                grava("BASE_CALCULO_ICMS", baseCalculada());
                if (atualiza_valor_imposto) grava("VALOR_ICMS_NFE", numero("ICMS") * numero("BASE_CALCULO_ICMS") / 100);
            } else if (pergunta &&
                       ui::ask(QString::fromUtf8("Este item sofreu alterações que poderão refletir nos campos Base de Cálculo "
                                                 "de ICMS e Valor Imposto! Deseja reprocessar o valor destes campos? "),
                               ui::Buttons::YesNo) == ui::mrYes) {
                grava("BASE_CALCULO_ICMS", baseValor * (1 - numero("REDUCAO_ICMS") / 100));
                if (atualiza_valor_imposto) grava("VALOR_ICMS_NFE", numero("ICMS") * numero("BASE_CALCULO_ICMS") / 100);
            }
            if (atualiza_valor_imposto)
                grava("VALOR_ICMS_NFE", numero("ICMS") * numero("BASE_CALCULO_ICMS") / 100 * (1 - diferido() / 100));
        }
        recalcularDiferencialAliquota();
    } else {
        // 7. Any other type.
        habilita(DBEdit20, false, "clWindow", "clInactiveBorder");
        if (cst090) {
            grava("ICMS", aliq_New);
            habilita(DBEdit18, true);
            habilita(DBEdit4, true);
        } else if (numero("ICMS") != 0) {
            grava("ICMS", 0);
        }
        if (numero("REDUCAO_ICMS") != 0) grava("REDUCAO_ICMS", 0);
        if (!V_TributacaoMonofasica) {
            if (baseVazia() || atualiza_base) grava("BASE_CALCULO_ICMS", baseCalculada());
            if (!cst090 && numero("VALOR_ICMS_NFE") != 0) grava("VALOR_ICMS_NFE", 0);
            if (atualiza_valor_imposto && transfereOuRegime)
                grava("VALOR_ICMS_NFE", numero("ICMS") * numero("BASE_CALCULO_ICMS") / 100 * (1 - diferido() / 100));
        }
        recalcularDiferencialAliquota();
    }
    // 8. IPI.
    if (tipoIpi == 1) {
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", baseValor);
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", numero("IPI") * numero("BASE_CALCULO_IPI") / 100);
    } else {
        if (numero("IPI") != 0) grava("IPI", 0);
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", numero("VALOR_IPI") + baseValor);
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", 0);
    }
    // 9. ICMS ST groups.
    if (st == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{GBAproveitamentoCreditoICMSST, DBEditBaseST, DBEditAliquotaST,
                                                          DBEditReducaoST, DbEdtValorAproveitamentoICMSST, DBEditAnulacao})
            habilita(w, true, "clWindow", "clInactiveBorder");
        for (QWidget* w : std::initializer_list<QWidget*>{GBSemAproveitamentoCreditoICMSST, rgFormatoICMSSTRetido,
                                                          DBEditBaseSTRetido, DBEditAliquotaSTRetido, DBEditReducaoSTRetido,
                                                          DbEdtValorSAproveitamentoICMSST})
            habilita(w, false, "clWindow", "clInactiveBorder");
        if (!item().fieldByName("FORMATO_ICMS_ST_RETIDO").isNull()) grava("FORMATO_ICMS_ST_RETIDO", QVariant());
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            if (numero(c) != 0) grava(c, 0);
    } else {
        habilita(GBAproveitamentoCreditoICMSST, false, "clWindow", "clInactiveBorder");
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "ANULACAO_PROPORCIONAL"})
            if (numero(c) != 0) grava(c, 0);
        for (QWidget* w : std::initializer_list<QWidget*>{GBSemAproveitamentoCreditoICMSST, rgFormatoICMSSTRetido})
            habilita(w, true, "clWindow", "clInactiveBorder");
        // Only a retained format opens the retained base, rates and value.
        const int formato = int(numero("FORMATO_ICMS_ST_RETIDO"));
        const bool retido = formato == 1 || formato == 2;
        for (ui::DBEdit* e : {DBEditBaseSTRetido, DBEditAliquotaSTRetido, DBEditReducaoSTRetido, DbEdtValorSAproveitamentoICMSST})
            habilita(e, retido, "clWindow", "clInactiveBorder");
        DbEdtValorSAproveitamentoICMSST->bind(ds_, retido ? "VALOR_ICMS_ST_RETIDO" : "VALOR_ICMS_ST");
        if (formato == 1 && numero("VALOR_ICMS_ST_RETIDO") == 0 && numero("VALOR_ICMS_ST") != 0) grava("VALOR_ICMS_ST", 0);
    }
    // 10.-13. PIS/COFINS and ISS.
    if (atualiza_base_pis_cofins) {
        grava("BASE_CALCULO_PIS", baseValor);
        grava("BASE_CALCULO_COFINS", numero("BASE_CALCULO_PIS"));
    }
    if (numero("VALOR_ICMS_DESTACADO_NFE") > 0) calcularBasePisCofins(mercadoria, acrescimo, desconto, 0);
    if (tipoPis == 1 || tipoPis == 3) {
        if (atualiza_valor_pis) grava("VALOR_PIS_NFE", numero("ALIQUOTA_PERCENTUAL_PIS") * numero("BASE_CALCULO_PIS") / 100);
        if (atualiza_valor_cofins)
            grava("VALOR_COFINS_NFE", numero("ALIQUOTA_PERCENTUAL_COFINS") * numero("BASE_CALCULO_COFINS") / 100);
    }
    if (atualiza_base_iss) grava("BASE_CALCULO_ISS", baseValor);
    if (atualiza_valor_iss) grava("VALOR_ISS", numero("ALIQUOTA_ISS") * numero("BASE_CALCULO_ISS") / 100);
    // 14. Credit boxes from the stored flags.
    const std::pair<ui::CheckBox*, const char*> caixas[] = {{cbIcms, "CREDITA_ICMS"}, {CBICMSST, "CREDITA_ICMS_ST"},
                                                            {cbIpi, "CREDITA_IPI"},   {cbPis, "CREDITA_PIS"},
                                                            {cbCofins, "CREDITA_COFINS"}};
    for (const auto& [c, coluna] : caixas) c->setChecked(numero(coluna) == 1);
    for (const auto& [c, coluna] : caixas) creditoClick(c);
    // 15.
    sit_trib_Old = sit_trib_New;
    // 16. Relieved ICMS under the special regime.
    if (atualiza_valor_desoneracao && detalhe_->V_PossuiRegimeEspecial == 1 && editando()) {
        V_Valor_ICMS = V_Valor_Desonerado = 0;
        if (numero("ALIQUOTA_DESONERACAO") > 0) {
            calcularIcmsDesonerado(V_Valor_ICMS, V_Valor_Desonerado, numero("BASE_CALCULO_ICMS"), numero("ICMS"),
                                   numero("ALIQUOTA_DESONERACAO"));
            grava("VALOR_ICMS_NFE", V_Valor_ICMS);
            grava("VALOR_DESONERACAO", V_Valor_Desonerado);
        } else if (numero("VALOR_DESONERACAO") > 0) {
            grava("VALOR_DESONERACAO", 0);
        }
    }
    // 17.
    if (V_TributacaoMonofasica) calcularIcmsMonofasico();
}

// --- Quantities, prices and average cost --------------------------------------------------------------------

// The unit price from the goods value; a purchase quantity of 0 or a discount of 100 % leave it unchanged.
void TF_NotasEntradaDetalheItem::Valor_Unitario_Item() {
    if (!(numero("VALOR_MERCADORIA") > 0 && numero("VALOR_UNITARIO_ITEM") <= 0)) return;
    const double pct = numero("PERCENTUAL_DESCONTO_ITEM");
    const double quantidade = numero("QUANTIDADE_CONVERSAO");
    if (quantidade == 0 || pct >= 100) return;
    const double bruto = pct <= 0 ? numero("VALOR_MERCADORIA") + numero("VALOR_DESCONTO_ITEM")
                                  : numero("VALOR_MERCADORIA") / ((100 - pct) / 100);
    grava("VALOR_UNITARIO_ITEM", bruto / quantidade);
}

void TF_NotasEntradaDetalheItem::Valor_Total_Item() {
    const double bruto = Redonda(2, numero("QUANTIDADE_CONVERSAO") * numero("VALOR_UNITARIO_ITEM"));
    const double pct = numero("PERCENTUAL_DESCONTO_ITEM");
    const double desconto = pct != 0 ? pct * bruto / 100 : numero("VALOR_DESCONTO_ITEM");
    if (bruto != 0) grava("VALOR_MERCADORIA", bruto - desconto);
}

void TF_NotasEntradaDetalheItem::Valor_Total() {
    if (!editando()) item().edit();
    grava("VALOR_TOTAL", numero("VALOR_MERCADORIA") + numero("VALOR_IPI") + numero("VALOR_ICMS_ST"));
}

void TF_NotasEntradaDetalheItem::Valor_Unitario() {
    if (!MainTable || !MainTable->active() || !editando()) return;
    db::Query& n = nota();
    const double notaAtual = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    QVariant empresa = n.fieldByName("CODIGO_EMPRESA").value();
    int devolucao = BuscaValor("Korva_Mat.Categoria_Nota_Entrada", "NVL(DEVOLUCAO, 0)", "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                               n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value())
                        .toInt();
    QVariant parte = devolucao != 0 ? n.fieldByName("CODIGO_CLIENTE").value() : n.fieldByName("CODIGO_FORNECEDOR").value();
    double emMao = notaAtual;
    // A chain that comes back to a note already seen ends there.
    QSet<qint64> vistos{qint64(emMao)};
    auto abre = [&](db::Query* q) {
        q->close();
        q->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(emMao);
        q->paramByName("EMPRESA").setValue(empresa);
        q->paramByName("DEVOLUCAO").setValue(devolucao);
        q->paramByName("CLI_FOR").setValue(parte);
        q->open();
        return !q->isEmpty();
    };
    auto segue = [&](db::Query* q) {
        const qint64 prox = q->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger();
        if (vistos.contains(prox)) return false;
        vistos.insert(prox);
        emMao = double(prox);
        empresa = q->fieldByName("CODIGO_EMPRESA").value();
        parte = q->fieldByName("COD_CLI_FOR").value();
        devolucao = int(q->fieldByName("DEVOLUCAO").asInteger());
        return true;
    };
    while (abre(Q_NF_Complementar) && segue(Q_NF_Complementar)) {
    }
    Q_NF_Complementar->close();
    double custo = 0, quantidade = 0;
    // The cost of one item row: its goods with the note's shares, less the credits taken, plus ST and DIFAL.
    auto custoDe = [&](const std::function<double(const char*)>& v) {
        quantidade += v("QUANTIDADE_UND");
        const double tp = v("TOTAL_PRODUTOS_NOTA");
        const double s = tp != 0 ? (v("VALOR_MERCADORIA") + v("VALOR_DESCONTO_ITEM")) * 100 / tp : 0;
        const double dn = v("DESCONTOS_NOTA") * s / 100, despesas = v("DESPESAS_ACESSORIAS_NOTA") * s / 100,
                     frete = v("FRETE_NOTA") * s / 100;
        const double vm = v("VALOR_MERCADORIA");
        const double d = v("PERCENTUAL_DESCONTO") != 0 ? v("PERCENTUAL_DESCONTO") * vm / 100 : v("VALOR_DESCONTO");
        const double a = v("PERCENTUAL_ACRESCIMO") != 0 ? v("PERCENTUAL_ACRESCIMO") * vm / 100 : v("VALOR_ACRESCIMO");
        const double ipi = v("CREDITA_IPI") == 1 ? v("IPI") * vm / 100 : 0;
        double icms = 0;
        if (v("CREDITA_ICMS") == 1) {
            const double x = vm - dn - d + a;
            const double b = x - x * v("REDUCAO_ICMS") / 100;
            icms = b != 0 ? v("ICMS") * b / 100 : x * v("ICMS") / 100;
        }
        const double pis = v("CREDITA_PIS") == 1 ? v("VALOR_PIS_NFE") : 0;
        const double cofins = v("CREDITA_COFINS") == 1 ? v("VALOR_COFINS_NFE") : 0;
        const double dif = v("CREDITA_DIFERENCIAL_ALIQUOTA") == 1 ? v("VALOR_DIFERENCIAL_ALIQUOTA") : 0;
        custo += vm + v("VALOR_DESCONTO_ITEM") + v("VALOR_IPI") - ipi - icms - pis - cofins + a - d - dn + despesas +
                 frete + v("VALOR_ICMS_ST") + dif;
    };
    vistos = {qint64(emMao)};
    for (;;) {
        if (emMao != notaAtual) {
            Q_NF_Item->close();
            Q_NF_Item->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(emMao);
            Q_NF_Item->paramByName("CODIGO_MATERIAL").setValue(DBEdit1->field() ? DBEdit1->field()->value() : QVariant());
            Q_NF_Item->open();
            if (!Q_NF_Item->isEmpty())
                custoDe([this](const char* c) {
                    // The note's header values stand in for the totals the item carries.
                    const QString nome(c);
                    const QString cabecalho = nome.endsWith("_NOTA") ? nome + "_1" : QString();
                    db::Field* f = Q_NF_Item->findField(cabecalho.isEmpty() ? nome : cabecalho);
                    return f && !f->isNull() ? f->asFloat() : 0.0;
                });
            Q_NF_Item->close();
        } else {
            grava("CODIGO_EMPRESA", n.fieldByName("CODIGO_EMPRESA").value());
            grava("TOTAL_PRODUTOS_NOTA", n.fieldByName("TOTAL_PRODUTOS").value());
            grava("DESCONTOS_NOTA", n.fieldByName("DESCONTOS").value());
            grava("DESPESAS_ACESSORIAS_NOTA", n.fieldByName("DESPESAS_ACESSORIAS").value());
            grava("FRETE_NOTA", n.fieldByName("FRETE").value());
            // A released DIFAL base is passed to the calculation as typed; the value still follows it.
            calcularDiferencialAliquotaItem();
            custoDe([this](const char* c) { return numero(c); });
        }
        if (!(abre(Q_NF_Origem) && segue(Q_NF_Origem))) break;
    }
    Q_NF_Origem->close();
    grava("VALOR_UNITARIO", custo / (quantidade == 0 ? 1 : quantidade));
}

void TF_NotasEntradaDetalheItem::b_fornecedorClick() {
    DBEdit1->setFocus();
    db::Query& n = nota();
    QString sql;
    if (ValorConfiguracao("UTILIZA_MATERIAL_FORNECEDOR").toInt() == 1 && !n.fieldByName("CODIGO_FORNECEDOR").isNull())
        sql = QString("SELECT M.DESCRICAO AS \"Nome\", M.CODIGO_MATERIAL AS \"Código\", MF.CODIGO_MATERIAL_FORNECEDOR AS\n"
                      "       \"Código Fornecedor\" FROM KORVA_MAT.MATERIAL M\n"
                      "  LEFT JOIN KORVA_MAT.MATERIAL_FORNECEDOR MF ON MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                      " WHERE MF.CODIGO_FORNECEDOR IS NULL OR MF.CODIGO_FORNECEDOR = %1")
                  .arg(qlonglong(n.fieldByName("CODIGO_FORNECEDOR").asInteger()));
    else
        sql = QString::fromUtf8("SELECT DESCRICAO AS \"Nome\", CODIGO_MATERIAL AS \"Código\" FROM KORVA_MAT.MATERIAL");
    const QVariant v = pesquisaMaterial(sql);
    if (!v.isNull() && !DBEdit1->isReadOnly()) {
        grava("CODIGO_MATERIAL", v);
        DBEdit1Exit();
    }
}

void TF_NotasEntradaDetalheItem::DBEdit1Exit() {
    if (item().fieldByName("CODIGO_MATERIAL").isNull() || !RegistroAlterado(MainTable)) return;
    const QVariant material = item().fieldByName("CODIGO_MATERIAL").value();
    auto busca = [&](const char* coluna) {
        return BuscaValor("KORVA_MAT.MATERIAL", coluna, "CODIGO_MATERIAL", "", material);
    };
    grava("NOME_MATERIAL", busca("DESCRICAO"));
    grava("UNIDADE_ENTRADA", busca("UNIDADE_MEDIDA"));
    grava("ID_CLASSIFICACAO_FISCAL", busca("ID_CLASSIFICACAO_FISCAL"));
    unidadeCompra(material);
    if (PageControl1->activePage() == TabSheet1) (DBEdit19->isVisible() ? static_cast<QWidget*>(DBEdit19) : DBEdit13)->setFocus();
}

void TF_NotasEntradaDetalheItem::b_almoxarifadoClick() {
    DBEdit11->setFocus();
    const QVariant v = pesquisaEntrada(
        QString::fromUtf8("SELECT NOME AS \"Nome\", CODIGO_ALMOXARIFADO AS \"Código\" FROM KORVA_MAT.V_ALMOXARIFADO\n"
                          " WHERE CODIGO_EMPRESA = %1")
            .arg(qlonglong(nota().fieldByName("CODIGO_EMPRESA").asInteger())),
        2, 1, 1);
    if (v.isNull()) return;
    grava("CODIGO_ALMOXARIFADO", v);
    DBEdit11Exit();
}

void TF_NotasEntradaDetalheItem::DBEdit11Exit() {
    if (numero("CODIGO_ALMOXARIFADO") == 0) return;
    const QVariant nome = BuscaValor("KORVA_MAT.V_ALMOXARIFADO", "NOME", "CODIGO_ALMOXARIFADO", "",
                                     item().fieldByName("CODIGO_ALMOXARIFADO").value());
    if (nome.isNull()) {
        ui::showMessage(QString::fromUtf8("Almoxarifado não cadastrado ou inativo no Sistema !"), ui::MessageKind::Error);
        grava("CODIGO_ALMOXARIFADO", QVariant());
        ui::silentAbort();
    }
    grava("NOME_ALMOXARIFADO", nome);
}

void TF_NotasEntradaDetalheItem::DBEdit2Enter() {
    if (numero("QUANTIDADE_CONVERSAO") != 0 && Redonda(4, numero("QUANTIDADE_CONVERSAO")) != Qtde_Old) {
        const double fator = sqlValor("SELECT korva_mat.f_fator_conversao_compra(:M, :U) FROM DUAL",
                                      {{"M", item().fieldByName("CODIGO_MATERIAL").value()},
                                       {"U", item().fieldByName("CODIGO_UNIDADE_MEDIDA").value()}})
                                 .toDouble();
        Qtde_Conv = fator * numero("QUANTIDADE_CONVERSAO");
        grava("QUANTIDADE_UND", Qtde_Conv);
    }
    Valor_Total_Item();
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::DBEdit2Exit() {
    if (Qtde_Conv != std::trunc(Qtde_Conv)) Qtde_Conv = numero("QUANTIDADE_UND");
    if (Redonda(4, numero("QUANTIDADE_CONVERSAO")) != Qtde_Old && numero("QUANTIDADE_UND") == numero("QUANTIDADE_CONVERSAO")) {
        grava("QUANTIDADE_UND", Qtde_Conv);
        Valor_Unitario();
    }
    QString tipo;
    try {
        tipo = BuscaValor("KORVA_MAT.MATERIAL", "TIPO_MATERIAL", "CODIGO_MATERIAL", "",
                          item().fieldByName("CODIGO_MATERIAL").value())
                   .toString();
    } catch (const std::exception&) {
    }
    if (numero("QUANTIDADE_UND") <= 0 && tipo != "S")
        recusa(QString::fromUtf8("Quantidade de estoque deve ser maior que ZERO !"), DBEdit13);
    Valor_Total_Item();
    Valor_Unitario();
}

// The discount and the goods value share one pattern: a change releases the computed values back to the
// calculation and recomputes them; the comparison is always with the value at opening.
void TF_NotasEntradaDetalheItem::DBEdit12Exit() {
    Valor_Total_Item();
    Valor_Total();
    Valor_Unitario();
    desconto_New = numero("PERCENTUAL_DESCONTO_ITEM");
    const bool mudou = desconto_New != desconto_Old;
    if (mudou)
        for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                                  chkLiberadoISS})
            desmarcaOuAjusta(c);
    recalcula({.pergunta = mudou, .base = !liberado(chkLiberadaBaseICMS), .valor_imposto = !liberado(chkLiberadoICMS),
               .base_ipi = mudou, .valor_ipi = !liberado(chkLiberadoIPI), .base_pis_cofins = mudou, .base_iss = mudou,
               .valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS),
               .valor_iss = !liberado(chkLiberadoISS)});
}

void TF_NotasEntradaDetalheItem::DBEdit14Exit() {
    Valor_Total();
    Valor_Unitario();
    Valor_Unitario_Item();
    valor_total_New = numero("VALOR_MERCADORIA");
    const bool mudou = valor_total_New != valor_total_Old;
    if (mudou) {
        for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                                  chkLiberadoISS})
            desmarcaOuAjusta(c);
        chkLiberadoICMSClick(chkLiberadaValorDesoneracao);
        IBSCBS->DesmarcaLiberacoesIBSCBS();
    }
    recalcula({.pergunta = mudou, .base = !liberado(chkLiberadaBaseICMS), .valor_imposto = !liberado(chkLiberadoICMS),
               .base_ipi = mudou, .valor_ipi = !liberado(chkLiberadoIPI), .base_pis_cofins = mudou, .base_iss = mudou,
               .valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS),
               .valor_iss = !liberado(chkLiberadoISS)});
}

void TF_NotasEntradaDetalheItem::DBEdit4Exit() {
    Valor_Unitario();
    base_New = numero("BASE_CALCULO_ICMS");
    if (base_Old != base_New) desmarcaOuAjusta(chkLiberadoICMS);
    recalcula({.valor_imposto = !liberado(chkLiberadoICMS)});
    if (numero("LIBERA_BASE_DIF_ALIQUOTA") == 0 && editando()) calcularDiferencialAliquotaItem();
}

void TF_NotasEntradaDetalheItem::DBEdit5Exit() {
    Valor_Unitario();
    atualizarIcmsDestacado();
}

// --- CFOP, CSTs and credit fields ---------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::DBEdit22Exit() {
    struct Fim {
        TF_NotasEntradaDetalheItem* j;
        ~Fim() { ui::guard(j, [j = j] { j->configurarAbaDifal(); }); }
    } fim{this};
    db::Query& n = nota();
    if (item().fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
        cbPis->setChecked(false);
        creditoClick(cbPis);
        cbCofins->setChecked(false);
        creditoClick(cbCofins);
        return;
    }
    const double cfop = numero("CODIGO_NATUREZA_OPERACAO");
    if (!validarCFOPEntrada(cfop)) {
        grava("DESCRICAO_NATUREZA_OPERACAO", QVariant());
        ui::silentAbort();
    }
    const QVariantList no = linha("SELECT TIPO_NATUREZA, NOME, OPERACAO FROM KORVA_MAT.NATUREZA_OPERACAO\n"
                                  " WHERE CODIGO_NATUREZA_OPERACAO = :C /*PRG# 6775*/",
                                  {{"C", cfop}});
    if (no.isEmpty()) recusa("CFOP inexistente !", DBEdit22);
    const QString tipo = no[0].toString();
    if (n.fieldByName("EH_FRETE").asInteger() == 0) {
        const QString ufEmpresa = n.fieldByName("UF_EMPRESA").asString(), ufParte = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
        if (ufEmpresa == ufParte && tipo != "DE")
            recusa(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"), DBEdit22);
        if (ufParte == "EX" && tipo != "EI")
            recusa(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"), DBEdit22);
        if (ufEmpresa != ufParte && tipo != "FE" && ufParte != "EX")
            recusa(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é Fora do Estado!"), DBEdit22);
    }
    grava("DESCRICAO_NATUREZA_OPERACAO", no[1]);
    const double empresa = n.fieldByName("CODIGO_EMPRESA").asFloat();
    cbPis->setChecked(existeObservacaoImposto(3, cfop, empresa));
    creditoClick(cbPis);
    cbCofins->setChecked(existeObservacaoImposto(4, cfop, empresa));
    creditoClick(cbCofins);
    configurarDief(no[2].toString(), tipo, numero("VALOR_ICMS_ST"));
    if (lkpcb_Dief->isEnabled()) grava("OPERACAO_ST_DIEF", buscarOperacaoStDief());
    Q_BaseCreditoCFOP->close();
    Q_BaseCreditoCFOP->paramByName("CFOP").setValue(cfop);
    Q_BaseCreditoCFOP->open();
    if (Q_BaseCreditoCFOP->isEmpty() || Q_BaseCreditoCFOP->fieldByName("CODIGO_BASE_CREDITO").isNull() ||
        Q_BaseCreditoCFOP->fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
        for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
            grava(c, QVariant());
        recusa(QString::fromUtf8("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza "
                                 "de Operação, para o CFOP ") +
                   QString::number(cfop, 'g', 15) + "! Por favor, verifique!",
               DBEdit22);
    }
    if (cfop != Cfop_Old || item().fieldByName("CODIGO_BASE_CREDITO").isNull()) {
        grava("CODIGO_BASE_CREDITO", Q_BaseCreditoCFOP->fieldByName("CODIGO_BASE_CREDITO").value());
        grava("DESCRICAO_BASE_CREDITO", Q_BaseCreditoCFOP->fieldByName("DESCRICAO_BASE_CREDITO").value());
    }
    if (cfop != Cfop_Old || item().fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
        grava("CODIGO_TIPO_CREDITO", Q_BaseCreditoCFOP->fieldByName("CODIGO_TIPO_CREDITO").value());
        grava("DESCRICAO_TIPO_CREDITO", Q_BaseCreditoCFOP->fieldByName("DESCRICAO_TIPO_CREDITO").value());
    }
}

void TF_NotasEntradaDetalheItem::b_cfopClick() {
    DBEdit22->setFocus();
    db::Query& n = nota();
    QString filtro;
    if (n.fieldByName("EH_FRETE").asInteger() != 1) {
        const QString ufEmpresa = n.fieldByName("UF_EMPRESA").asString(), ufParte = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
        filtro = ufEmpresa == ufParte ? " WHERE TIPO_NATUREZA = 'DE'" : ufParte == "EX" ? " WHERE TIPO_NATUREZA = 'EI'"
                                                                                        : " WHERE TIPO_NATUREZA = 'FE'";
    }
    const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT NOME AS \"Descrição\", CODIGO_NATUREZA_OPERACAO AS \"Código\"\n"
                                                         "  FROM KORVA_MAT.NATUREZA_OPERACAO") +
                                           filtro + " ORDER BY NOME",
                                       2, 1, 1);
    if (v.isNull()) return;
    grava("CODIGO_NATUREZA_OPERACAO", v);
    DBEdit22Exit();
}

void TF_NotasEntradaDetalheItem::DBEdit23Exit() {
    db::Query& i = item();
    const QString cst = i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    if (cst.isEmpty()) {
        grava("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    verificarAlteracaoCSTMonofasico();
    sit_trib_New = cst;
    const bool mudou = sit_trib_New != sit_trib_Old;
    if (mudou) desmarcaOuAjusta(chkLiberadoICMS);
    if (!validarSituacaoTributariaICMS(cst, false, DBEdit18, detalhe_->vnotaTransferenciaICMS, DBEdit5, chkLiberadoICMS,
                                       QString(), detalhe_->V_PossuiRegimeEspecial)) {
        PageControl2->setActivePage(TabSheet3);
        DBEdit23->setFocus();
        ui::silentAbort();
    }
    grava("DESCRICAO_SITUACAO_TRIBUTARIA",
          BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "", cst));
    V_CodigoTipoTributacao =
        BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_TRIBUTARIA", "", cst).toInt();
    if (i.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString().isEmpty()) {
        ui::showMessage(QString::fromUtf8("Informe uma situação tributária válida"), ui::MessageKind::Error);
        DBEdit23->setFocus();
    }
    if (mudou) {
        if (kCstMonofasico.contains(cst)) {
            carregarAliquotasMonofasico();
            for (const char* c : {"LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET"})
                grava(c, 0);
        } else {
            for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                                  "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
                                  "PERCENTUAL_DESTINO"})
                grava(c, 0);
            grava("MOTREDADREM", 9);
            configurarRotulosMonofasico(false);
        }
    }
    configurarCamposDesoneracao(DBEdit25, DBEdit26, detalhe_->V_PossuiRegimeEspecial);
    recalcula({.base = mudou, .valor_imposto = !liberado(chkLiberadoICMS)});
    Valor_Unitario();
    if (DBEdit18->isEnabled() && DBEdit18->isVisible()) DBEdit18->setFocus();
    if (mudou) grava("VALOR_ICMS_DESTACADO_NFE", 0);
    configurarIcmsDestacado(V_CodigoTipoTributacao);
    if (mudou && nota().fieldByName("LIMINAR_EXCLUIR_ICMS_BASE_PIS").asInteger() == 1)
        recalcula({.base_pis_cofins = true, .valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS)});
    if (mudou) calcularDesoneracaoIcms();
}

void TF_NotasEntradaDetalheItem::b_STributariaClick() {
    DBEdit23->setFocus();
    const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT Descricao AS \"Descrição\", Codigo_situacao_tributaria AS "
                                                         "\"Código\"\n  FROM KORVA_FIS.Situacao_Tributaria ORDER BY Descricao"),
                                       2, 1, 1);
    if (v.isNull()) return;
    grava("CODIGO_SITUACAO_TRIBUTARIA", v);
    DBEdit23Exit();
}

void TF_NotasEntradaDetalheItem::DBEdit38Exit() {
    sitTribIPINew = item().fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    if (sitTribIPINew.isEmpty()) {
        grava("DESCRICAO_SITUACAO_IPI", QVariant());
        ui::silentAbort();
    }
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    if (mudou) desmarcaOuAjusta(chkLiberadoIPI);
    if (!validarSituacaoTributariaIPI(sitTribIPINew, false, DBEdit21, DBEdit48, chkLiberadoIPI)) {
        PageControl2->setActivePage(TabSheet5);
        DBEdit38->setFocus();
        ui::silentAbort();
    }
    grava("DESCRICAO_SITUACAO_IPI",
          BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", "", sitTribIPINew));
    recalcula({.base_ipi = mudou, .valor_ipi = !liberado(chkLiberadoIPI)});
}

void TF_NotasEntradaDetalheItem::SpeedButton11Click() {
    DBEdit38->setFocus();
    const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_IPI AS \"Código\"\n"
                                                         "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E'\n"
                                                         " ORDER BY DESCRICAO /*PRG #1757*/"),
                                       2, 1, 1);
    if (v.isNull()) return;
    grava("SITUACAO_TRIBUTARIA_IPI", v);
    DBEdit38Exit();
}

void TF_NotasEntradaDetalheItem::DBEdit25Exit() {
    aliq_Desoneracao_New = numero("ALIQUOTA_DESONERACAO");
    const bool mudou = aliq_Desoneracao_New != aliq_Desoneracao_Old;
    if (mudou) desmarcaOuAjusta(chkLiberadaValorDesoneracao);
    recalcula({.valor_desoneracao = !liberado(chkLiberadaValorDesoneracao)});
    if (mudou) calcularDesoneracaoIcms();
}

void TF_NotasEntradaDetalheItem::creditoClick(ui::CheckBox* caixa) {
    if (!editando()) return;
    const char* coluna = caixa == cbIcms     ? "CREDITA_ICMS"
                         : caixa == cbIpi    ? "CREDITA_IPI"
                         : caixa == cbPis    ? "CREDITA_PIS"
                         : caixa == cbCofins ? "CREDITA_COFINS"
                                             : "CREDITA_ICMS_ST";
    grava(coluna, caixa->isChecked() ? 1 : 0);
    Valor_Unitario();
    if (caixa == cbPis) grava("ALIQUOTA_PIS", numero("CREDITA_PIS") == 1 ? numero("ALIQUOTA_PERCENTUAL_PIS") : 0);
    if (caixa == cbCofins) grava("ALIQUOTA_COFINS", numero("CREDITA_COFINS") == 1 ? numero("ALIQUOTA_PERCENTUAL_COFINS") : 0);
}

void TF_NotasEntradaDetalheItem::DbEdtValorAproveitamentoICMSSTExit() {
    const int formato = int(numero("FORMATO_ICMS_ST_RETIDO"));
    if (formato == 1 || formato == 2) grava("VALOR_ICMS_ST", numero("VALOR_ICMS_ST_RETIDO"));
    Valor_Unitario();
    DBEdit22Exit();
}

void TF_NotasEntradaDetalheItem::atualizarIcmsDestacado() {
    if (!editando() || V_CodigoTipoTributacao != 1 || V_TributacaoMonofasica) return;
    grava("VALOR_ICMS_DESTACADO_NFE", numero("VALOR_ICMS_NFE"));
    recalcula({.base_pis_cofins = nota().fieldByName("LIMINAR_EXCLUIR_ICMS_BASE_PIS").asInteger() == 1,
               .valor_pis = !liberado(chkLiberadoPIS),
               .valor_cofins = !liberado(chkLiberadoCOFINS)});
}

void TF_NotasEntradaDetalheItem::configurarDief(const QString& p_operacao, const QString& p_localOperacao,
                                                double p_valorImposto) {
    const bool exterior = p_localOperacao.trimmed() == "EI";
    lkpcb_Dief->setEnabled(!exterior);
    if (exterior && editando() && !item().fieldByName("OPERACAO_ST_DIEF").isNull()) grava("OPERACAO_ST_DIEF", QVariant());
    qryDief->close();
    qryDief->paramByName("P_OPERACAO").setValue(p_operacao);
    qryDief->paramByName("P_TIPO").setValue(p_localOperacao);
    qryDief->paramByName("P_VALOR").setValue(p_valorImposto);
    qryDief->open();
}

QString TF_NotasEntradaDetalheItem::buscarOperacaoStDief() {
    const bool comSt = numero("VALOR_ICMS_ST") > 0 || numero("VALOR_ICMS_ST_RETIDO") > 0;
    return sqlValor(QString("SELECT %1 FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C")
                        .arg(comSt ? "OPERACAO_ST_DIEF" : "OPERACAO_ST_DIEF_SEM"),
                    {{"C", numero("CODIGO_NATUREZA_OPERACAO")}})
        .toString();
}

bool TF_NotasEntradaDetalheItem::existeObservacaoImposto(int tipoImposto, double cfop, double empresa) {
    try {
        return sqlValor("SELECT COUNT(*) FROM KORVA_MAT.OBSERVACAO_IMPOSTO WHERE SEQUENCIAL_NATUREZA_OPERACAO = :C\n"
                        "   AND CODIGO_TIPO_IMPOSTO = :T AND (CODIGO_EMPRESA = :E OR CODIGO_EMPRESA IS NULL) /*PRG# 6775*/",
                        {{"C", cfop}, {"T", tipoImposto}, {"E", empresa}})
                   .toInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void TF_NotasEntradaDetalheItem::verificarAlteracaoCSTMonofasico() {
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    const bool mono = kCstMonofasico.contains(cst);
    auto informa = [this](const char* texto) {
        ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Information);
        DBEdit23->setFocus();
        ui::silentAbort();
    };
    if (V_TributacaoMonofasica && !mono)
        informa("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não pode ser "
                "modificada para outra que não seja do mesmo tipo!");
    if (!V_TributacaoMonofasica && mono)
        informa("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e não pode "
                "ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma situação "
                "tributária do mesmo tipo.");
    if (mono && (Old_SituacaoTributariaIcms_015 ? cst != "015" : cst == "015"))
        informa("Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total da Nota!.");
}

// --- Release boxes and the change protocol ------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::chkLiberadoICMSClick(QObject* Sender) {
    auto* caixa = qobject_cast<ui::DBCheckBox*>(Sender);
    if (!caixa || !editando()) return;
    const bool ticado = caixa->isChecked();
    const bool ativo = clicada_ == caixa;
    const QString campo = caixa->link().fieldName().toUpper();
    gravaCampo(campo, ticado ? 1 : 0);
    auto trava = [&](ui::DBEdit* e) {
        caixa->setChecked(false);
        gravaCampo(campo, 0);
        e->setReadOnly(true);
        cor(e, "clBtnFace");
    };
    auto foca = [](ui::DBEdit* e) {
        if (e->isEnabled() && e->isVisible()) e->setFocus();
    };
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    if (campo == "TRIBUTACAO_ALTERADA_MANUAL") {
        configurarCampoLiberado(DBEdit4, caixa);
        if (ticado) foca(DBEdit4);
        if (ativo) {
            if (chkLiberadoICMS->isChecked()) marca(chkLiberadoICMS, false);
            recalcula({.base = !ticado, .valor_imposto = true, .base_pis_cofins = !ticado, .valor_pis = !ticado,
                       .valor_cofins = !ticado});
        }
    } else if (campo == "LIBERADO_VALOR_ICMS_NFE") {
        if (cst.isEmpty()) return trava(DBEdit5);
        validarSituacaoTributariaICMS(cst, false, DBEdit18, detalhe_->vnotaTransferenciaICMS, DBEdit5, caixa, QString(),
                                      detalhe_->V_PossuiRegimeEspecial);
        // The calculation owns the value while the box is clear.
        DBEdit5->setReadOnly(!caixa->isChecked());
        if (caixa->isChecked()) return foca(DBEdit5);
        if (ativo) recalcula({.valor_imposto = true});
    } else if (campo == "LIBERADO_VALOR_IPI_NFE") {
        const QString ipi = item().fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
        if (ipi.isEmpty()) return trava(DBEdit48);
        validarSituacaoTributariaIPI(ipi, false, DBEdit21, DBEdit48, caixa);
        if (caixa->isChecked()) return foca(DBEdit48);
        if (ativo) recalcula({.valor_ipi = true});
    } else if (campo == "LIBERADO_VALOR_ISS") {
        if (numero("BASE_CALCULO_ISS") <= 0 || numero("ALIQUOTA_ISS") <= 0) return trava(DBEdit60);
        configurarCampoLiberadoBaseAliquota(DBEdit58, DBEdit59, DBEdit60, caixa);
        if (caixa->isChecked()) return foca(DBEdit60);
        if (ativo) recalcula({.valor_iss = true});
    } else if (campo == "LIBERADO_VALOR_PIS_NFE" || campo == "LIBERADO_VALOR_COFINS_NFE") {
        gravaCampo("LIBERADO_VALOR_PIS_NFE", chkLiberadoPIS->isChecked() ? 1 : 0);
        gravaCampo("LIBERADO_VALOR_COFINS_NFE", chkLiberadoCOFINS->isChecked() ? 1 : 0);
        const QString pis = item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
        if (pis.isEmpty()) {
            for (ui::DBCheckBox* c : {chkLiberadoPIS, chkLiberadoCOFINS}) {
                c->setChecked(false);
                gravaCampo(c->link().fieldName(), 0);
            }
            for (ui::DBEdit* e : {DBEdit55, DBEdit56}) {
                e->setReadOnly(true);
                cor(e, "clBtnFace");
            }
            return;
        }
        validarSituacaoTributariaPisCofins(pis, false, DBEdit53, DBEdit55, DBEdit54, DBEdit56, chkLiberadoPIS,
                                           chkLiberadoCOFINS);
        if (caixa->isChecked()) return foca(caixa == chkLiberadoPIS ? DBEdit55 : DBEdit56);
        if (ativo) recalcula({.valor_pis = caixa == chkLiberadoPIS, .valor_cofins = caixa == chkLiberadoCOFINS});
    } else if (campo == "LIBERA_VALOR_DESONERACAO") {
        configurarCampoLiberado(DBEdit26, caixa);
        if (cst.isEmpty()) {
            trava(DBEdit26);
        } else {
            DBEdit26->setReadOnly(!caixa->isChecked());
            if (caixa->isChecked())
                foca(DBEdit26);
            else if (ativo)
                recalcula({.valor_desoneracao = true});
        }
        const bool on = caixa->isChecked();
        DBEdit26->setEnabled(on);
        cor(DBEdit26, on ? "$00AEFFFF" : "clBtnFace");
        ui::setFontColor(DBEdit26, on ? QColor(Qt::black) : ui::stringToColor("$00808080"));
    }
}

void TF_NotasEntradaDetalheItem::CkB_Libera_qBCMonoRetenClick(QObject* Sender) {
    auto* caixa = qobject_cast<ui::DBCheckBox*>(Sender);
    if (!caixa || !editando()) return;
    const bool ativo = clicada_ == caixa;
    gravaCampo(caixa->link().fieldName(), caixa->isChecked() ? 1 : 0);
    if (!item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString().isEmpty()) {
        ui::DBEdit* e = caixa == CkB_Libera_qBCMonoReten    ? BEdt_qBCMonoReten
                        : caixa == CkB_LiberavICMSMonoReten ? Edt_vICMSMonoReten
                        : caixa == CkB_LiberaqBCMonoRet     ? Edt_qBCMonoRet
                                                            : Edt_vICMSMonoRet;
        e->setReadOnly(false);
        configurarCampoLiberado(e, caixa);
        if (caixa->isChecked() && e->isEnabled() && e->isVisible()) e->setFocus();
    }
    if (ativo) calcularIcmsMonofasico();
}

void TF_NotasEntradaDetalheItem::DBEdit19Exit() {
    qtde_caixas_New = numero("QUANTIDADE_CAIXA");
    if (qtde_caixas_New != qtde_caixas_Old && qtde_caixas_Old > 0) {
        for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                                  chkLiberadoISS})
            desmarcaOuAjusta(c);
        recalcula({.pergunta = true, .base = !liberado(chkLiberadaBaseICMS), .valor_imposto = !liberado(chkLiberadoICMS),
                   .base_ipi = true, .valor_ipi = !liberado(chkLiberadoIPI), .base_pis_cofins = true, .base_iss = true,
                   .valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS),
                   .valor_iss = !liberado(chkLiberadoISS)});
    }
    sit_trib_pis_cofins_new = item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (sit_trib_pis_cofins_new != sit_trib_pis_cofins_old) atualizaCreditoPisCofins(false);
}

void TF_NotasEntradaDetalheItem::DBEdit18Exit() {
    Valor_Unitario();
    aliq_New = numero("ICMS");
    if (aliq_New != aliq_Old) desmarcaOuAjusta(chkLiberadoICMS);
    recalcula({.valor_imposto = !liberado(chkLiberadoICMS)});
}

void TF_NotasEntradaDetalheItem::DBEdit20Exit() {
    Valor_Total_Item();
    Valor_Total();
    Valor_Unitario();
    aliq_red_New = numero("REDUCAO_ICMS");
    const bool mudou = aliq_red_New != aliq_red_Old;
    if (mudou) desmarcaOuAjusta(chkLiberadoICMS);
    recalcula({.base = !liberado(chkLiberadaBaseICMS), .valor_imposto = !liberado(chkLiberadoICMS)});
    if (mudou) {
        calcularDesoneracaoIcms();
        if (V_TributacaoMonofasica) {
            carregarAliquotasMonofasico();
            calcularIcmsMonofasico();
        }
    }
}

void TF_NotasEntradaDetalheItem::DBEdit21Exit() {
    aliq_IPI_New = numero("IPI");
    if (aliq_IPI_New != aliq_IPI_Old) desmarcaOuAjusta(chkLiberadoIPI);
    recalcula({.valor_ipi = !liberado(chkLiberadoIPI)});
}

void TF_NotasEntradaDetalheItem::DBEdit47Exit() {
    base_ipi_New = numero("BASE_CALCULO_IPI");
    if (base_ipi_New != base_ipi_old) desmarcaOuAjusta(chkLiberadoIPI);
    recalcula({.valor_ipi = !liberado(chkLiberadoIPI)});
}

void TF_NotasEntradaDetalheItem::DBEdit52Exit() {
    base_pis_cofins_new = numero("BASE_CALCULO_PIS");
    if (base_pis_cofins_new != base_pis_cofins_old) {
        desmarcaOuAjusta(chkLiberadoPIS);
        desmarcaOuAjusta(chkLiberadoCOFINS);
    }
    recalcula({.valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS)});
    atualizaCreditoPisCofins(true);
}

void TF_NotasEntradaDetalheItem::DBEdit53Exit() {
    aliq_pis_new = numero("ALIQUOTA_PERCENTUAL_PIS");
    if (aliq_pis_new != aliq_pis_old) desmarcaOuAjusta(chkLiberadoPIS);
    recalcula({.valor_pis = !liberado(chkLiberadoPIS)});
    atualizaCreditoPisCofins(true);
}

void TF_NotasEntradaDetalheItem::DBEdit54Exit() {
    aliq_cofins_new = numero("ALIQUOTA_PERCENTUAL_COFINS");
    if (aliq_cofins_new != aliq_cofins_old) desmarcaOuAjusta(chkLiberadoCOFINS);
    recalcula({.valor_cofins = !liberado(chkLiberadoCOFINS)});
    atualizaCreditoPisCofins(true);
}

void TF_NotasEntradaDetalheItem::DBEdit58Exit() {
    base_iss_new = numero("BASE_CALCULO_ISS");
    if (base_iss_new != base_iss_old) desmarcaOuAjusta(chkLiberadoISS);
    recalcula({.valor_iss = !liberado(chkLiberadoISS)});
}

void TF_NotasEntradaDetalheItem::DBEdit59Exit() {
    aliq_iss_new = numero("ALIQUOTA_ISS");
    if (aliq_iss_new != aliq_iss_old) desmarcaOuAjusta(chkLiberadoISS);
    recalcula({.valor_iss = !liberado(chkLiberadoISS)});
}

void TF_NotasEntradaDetalheItem::DBEditBaseIVAExit() {
    Valor_Unitario();
    base_New = numero("BASE_CALCULO_ICMS");
    if (base_New != base_Old) recalcula({.valor_imposto = true});
}

void TF_NotasEntradaDetalheItem::DBEditAliquotaIVAExit() {
    Valor_Unitario();
    aliq_New = numero("ICMS");
    if (aliq_New != aliq_Old) recalcula({.base = true, .valor_imposto = true});
}

void TF_NotasEntradaDetalheItem::DBEditRubroExit() {
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    if (!validarSituacaoTributariaICMS(cst, false, DBEditAliquotaIVA, detalhe_->vnotaTransferenciaICMS, DBEditImpostoIVA,
                                       nullptr, QString(), detalhe_->V_PossuiRegimeEspecial)) {
        PageControl2->setActivePage(TabIVA);
        DBEditRubro->setFocus();
        ui::silentAbort();
    }
    if (!cst.trimmed().isEmpty()) {
        bool ok = false;
        const qlonglong codigo = cst.trimmed().toLongLong(&ok);
        grava("DESCRICAO_SITUACAO_TRIBUTARIA",
              BuscaValor("Korva_fis.Situacao_tributaria", "descricao", "codigo_situacao_tributaria", "",
                         ok ? QString::number(codigo) : cst));
    }
    if (cst.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Informe uma situação tributária válida"), ui::MessageKind::Error);
        DBEditRubro->setFocus();
    }
    sit_trib_New = cst;
    if (sit_trib_New != sit_trib_Old && !sit_trib_Old.isEmpty())
        recalcula({.base = true, .valor_imposto = true});
    else
        recalcula({});
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::ajustarPainelNotaRemessa() {
    const bool remessa = detalhe_->vRealizaApontamentoRetornoNotaRemessa == 1;
    pnlNotaSaida->setVisible(remessa);
}


// --- Relieved ICMS -------------------------------------------------------------------------------------------

bool TF_NotasEntradaDetalheItem::possuiBeneficioIcms(const QString& cst, double empresa) {
    return sqlValor("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA_BENEFICIO_ICMS WHERE CODIGO_EMPRESA = :E\n"
                    "   AND CODIGO_SITUACAO_TRIBUTARIA = :C",
                    {{"E", empresa}, {"C", cst}})
               .toInt() > 0;
}

QString TF_NotasEntradaDetalheItem::buscarAjusteIcmsDesonerado(const QString& uf, double categoria) {
    return sqlValor("SELECT MAX(CODIGO_AJUSTE) FROM KORVA_MAT.CATEGORIA_AJUSTES_EFD WHERE UF = :U AND FINALIDADE = 'ID'\n"
                    "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                    {{"U", uf}, {"C", categoria}})
        .toString();
}

void TF_NotasEntradaDetalheItem::calcularDesoneracaoIcms() {
    db::Query& n = nota();
    const QString metodo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    const QString ajusteItem = item().fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString();
    const QString ajuste = !ajusteItem.isEmpty() ? ajusteItem
                                                 : buscarAjusteIcmsDesonerado(n.fieldByName("UF_EMPRESA").asString(),
                                                                              n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat());
    grava("LIBERA_VALOR_DESONERACAO", 0);
    chkLiberadaValorDesoneracao->setChecked(false);
    const double aliq = numero("ALIQUOTA_DESONERACAO"), base = numero("BASE_CALCULO_ICMS"),
                 mercadoria = numero("VALOR_MERCADORIA"), reducao = numero("REDUCAO_ICMS");
    // The grossed-up forms divide by 1 - rate: a rate of 100 % or more has no value.
    auto recusaTaxa = [&] {
        if (aliq >= 100)
            recusaEntrada(QString::fromUtf8("A alíquota de desoneração deve ser menor que 100%. Por favor verifique!"),
                          ui::MessageKind::Error, DBEdit25);
    };
    auto define = [&](double valor, int motivo, bool codigo) {
        grava("VALOR_DESONERACAO", valor);
        if (numero("VALOR_DESONERACAO") > 0) {
            grava("MOTIVO_DESONERACAO_ICMS", motivo);
            if (codigo) grava("COD_AJUSTE_ICMS_DESONERADO", ajuste.isEmpty() ? QVariant() : QVariant(ajuste));
        }
    };
    auto f1 = [&] { return aliq / 100 * base; };
    auto f2 = [&] {
        recusaTaxa();
        return mercadoria / (1 - aliq / 100) * aliq / 100;
    };
    auto f3 = [&] {
        recusaTaxa();
        return mercadoria * (1 - aliq / 100 * (1 - reducao / 100)) / (1 - aliq / 100) - mercadoria;
    };
    auto limpa = [&] {
        if (numero("VALOR_DESONERACAO") > 0) {
            grava("VALOR_DESONERACAO", 0);
            grava("MOTIVO_DESONERACAO_ICMS", QVariant());
            grava("COD_AJUSTE_ICMS_DESONERADO", QVariant());
        }
    };
    const bool mh = metodo == "METODO_M" || metodo == "METODO_H";
    const QString suframa = n.fieldByName("SUFRAMA").asString();
    if (mh) {
        const bool valida = !suframa.isEmpty() && !n.fieldByName("DATA_VALIDADE_SUFRAMA").isNull() &&
                            n.fieldByName("DATA_ENTRADA").asDateTime().date() <=
                                n.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime().date();
        const bool publico = n.fieldByName("ORGAO_PUBLICO").asInteger() == 1;
        if (valida || publico) {
            define(f1(), publico && suframa.isEmpty() ? 8 : 7, false);
            return;
        }
    } else if (metodo == "METODO_O" || metodo == "METODO_P") {
        if (!suframa.isEmpty()) return;
    } else if (metodo != "METODO_E") {
        return;
    }
    const bool beneficio = n.fieldByName("EXIGE_BENEFICIO_FISCAL_ICMS").asInteger() == 1 && aliq > 0 &&
                           possuiBeneficioIcms(V_CodigoSituacaoTributaria, n.fieldByName("CODIGO_EMPRESA").asFloat());
    if (!beneficio) return limpa();
    const double resolucao = numero("POSSUI_RESOLUCAO_ICMS_SEFAZ");
    if (metodo == "METODO_M" ? resolucao == 0 : resolucao != 1) {
        if (metodo == "METODO_M") define(f1(), 9, false);
        return;
    }
    if (V_CodigoTipoTributacao == 2) {
        define(f2(), 9, true);
    } else if (V_CodigoTipoTributacao == 1 && V_Diferimento == 0 && V_CodigoTipoReducao > 0) {
        if (aliq > 0 && reducao > 0)
            define(f3(), 9, true);
        else
            limpa();
    } else if (V_CodigoTipoTributacao == 1) {
        if (aliq > 0 && V_Diferimento == 1)
            define(f2(), 9, true);
        else
            limpa();
    } else {
        define(f2(), 9, true);
    }
}

void TF_NotasEntradaDetalheItem::configurarCamposDesoneracao(ui::DBEdit* aliquota, ui::DBEdit* valor,
                                                             double regimeEspecial) {
    const bool boletim = detalhe_->MainTable && detalhe_->MainTable->findField("SOLICITAR_BOLETIM_OCORRENCIA")
                             ? detalhe_->MainTable->fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1
                             : nota().fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1;
    const bool motivo = !item().fieldByName("MOTIVO_DESONERACAO_ICMS").isNull();
    if (boletim && (motivo || nota().fieldByName("EXIGE_BENEFICIO_FISCAL_ICMS").asInteger() == 1)) {
        aliquota->setEnabled(true);
        valor->setEnabled(liberado(chkLiberadaValorDesoneracao));
    } else {
        aliquota->setEnabled(regimeEspecial == 1);
        valor->setEnabled(aliquota->isEnabled());
    }
    cor(aliquota, aliquota->isEnabled() ? "clWindow" : "clMenu");
    cor(valor, valor->isEnabled() ? "clWindow" : "clMenu");
    if (!boletim && !motivo && regimeEspecial == 0 && editando()) {
        if (numero("VALOR_DESONERACAO") != 0) grava("VALOR_DESONERACAO", 0);
        if (numero("ALIQUOTA_DESONERACAO") != 0) grava("ALIQUOTA_DESONERACAO", 0);
    }
}

// --- Monophasic ICMS ----------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::verificarTributacaoMonofasica(bool produtoMonofasico) {
    TbS_TributacaoMonofasica->setTabVisible(produtoMonofasico);
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    V_TributacaoMonofasica = kCstMonofasico.contains(cst);
    configurarRotulosMonofasico(V_TributacaoMonofasica);
    if (produtoMonofasico) configurarCamposMonofasico(cst.right(2));
}

void TF_NotasEntradaDetalheItem::configurarRotulosMonofasico(bool monofasico) {
    auto rotulo = [this](ui::DBEdit* e) -> QLabel* {
        for (QLabel* l : TabSheet3->findChildren<QLabel*>())
            if (l->buddy() == e) return l;
        return nullptr;
    };
    if (QLabel* l = rotulo(DBEdit18)) l->setText(monofasico ? "Valor ad rem" : QString::fromUtf8("Alíquota"));
    if (QLabel* l = rotulo(DBEdit4)) l->setText(monofasico ? QString::fromUtf8("Base ICMS Monofásico") : QString::fromUtf8("Base Cálculo"));
    if (QLabel* l = rotulo(DBEdit5)) l->setText(monofasico ? "Valor ICMS" : "Valor Imposto");
    lblPercentualICMS->setVisible(!monofasico);
}

void TF_NotasEntradaDetalheItem::configurarCamposMonofasico(const QString& sufixo) {
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    const int s = CSTMonofasico(cst) ? sufixo.toInt() : -1;
    if (s != -1 && s != 2 && s != 15 && s != 53 && s != 61) return;
    auto on = [](QWidget* w, bool v) { habilita(w, v); };
    auto caixa = [](ui::DBEdit* e, ui::DBCheckBox* c, bool colorida) {
        const bool v = c->isChecked();
        e->setEnabled(v);
        if (colorida) {
            cor(e, v ? "$00AEFFFF" : "clMenu");
            ui::setFontColor(e, v ? QColor(Qt::black) : ui::stringToColor("$00808080"));
        } else {
            cor(e, v ? "clWindow" : "clMenu");
        }
    };
    if (s == -1) {
        on(DBEdit4, true);
        on(chkLiberadaBaseICMS, true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit25, DBEdit26, chkLiberadaValorDesoneracao, DBEditbasedif,
                                                          chkliberadifaliq, Edt_AliquotaEstadoOrigem, DBEdit37})
            on(w, true);
        for (QWidget* w : std::initializer_list<QWidget*>{BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten,
                                                          Edt_PercentualDestino, rgMotRedAdRem, Edt_qBCMonoRet,
                                                          Edt_adRemICMSRet, Edt_vICMSMonoRet})
            on(w, false);
        return;
    }
    if (s == 61) {
        on(DBEdit4, false);
        on(chkLiberadaBaseICMS, false);
        on(Edt_ValorIcmsDestacadoNfe, false);
    }
    on(DBEdit20, s == 15);
    on(edtIcmsDiferido, s == 53);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit25, DBEdit26, DBEditbasedif, chkliberadifaliq,
                                                      Edt_AliquotaEstadoOrigem, DBEdit37, DBEdit45, DBEditValorDif})
        on(w, false);
    if (s != 15) on(chkLiberadaValorDesoneracao, false);
    on(CkB_Libera_qBCMonoReten, s == 15);
    on(CkB_LiberavICMSMonoReten, s == 15);
    if (s == 2) {
        on(BEdt_qBCMonoReten, false);
        on(Edt_vICMSMonoReten, false);
    } else {
        caixa(BEdt_qBCMonoReten, CkB_Libera_qBCMonoReten, s == 15);
        caixa(Edt_vICMSMonoReten, CkB_LiberavICMSMonoReten, s == 15);
    }
    on(BEdt_adRemICMSReten, s == 15);
    on(Edt_PercentualDestino, s == 15);
    on(rgMotRedAdRem, s == 15);
    on(CkB_LiberaqBCMonoRet, s == 61);
    on(CkB_LiberavICMSMonoRet, s == 61);
    if (s == 2) {
        on(Edt_qBCMonoRet, false);
        on(Edt_vICMSMonoRet, false);
    } else {
        caixa(Edt_qBCMonoRet, CkB_LiberaqBCMonoRet, s == 61);
        caixa(Edt_vICMSMonoRet, CkB_LiberavICMSMonoRet, s == 61);
    }
    on(Edt_adRemICMSRet, s == 61);
}

void TF_NotasEntradaDetalheItem::configurarIcmsDestacado(int tipoTributacao) {
    const bool on = tipoTributacao != 1 && !V_TributacaoMonofasica;
    Edt_ValorIcmsDestacadoNfe->setEnabled(on);
    Edt_ValorIcmsDestacadoNfe->setReadOnly(!on);
    cor(Edt_ValorIcmsDestacadoNfe, on ? "clWindow" : "clMenu");
}

void TF_NotasEntradaDetalheItem::carregarAliquotasMonofasico() {
    db::Query& n = nota();
    const QString destino = RegiaoUFCliente(n.fieldByName("CODIGO_CLIENTE").asFloat());
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    const QString sufixo = cst.right(2);
    double adrem = 0, adremReten = 0, adremRet = 0, reducao = 0, diferido = 0, destinoPct = 0, mistura = 0;
    QVariant motivo = 9;
    const bool boletim = detalhe_->MainTable->fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1;
    if (boletim) {
        const QVariantList r = linha(
            "SELECT NVL(I.ALIQUOTA, 0), NVL(I.ADREMICMSRET, 0), NVL(I.REDUCAO, 0), NVL(I.MOTREDADREM, 9),\n"
            "       NVL(I.ICMS_DIFERIDO, 0), NVL(I.ALIQUOTA_DESTINO, 0), NVL(PR.INDICE_MISTURA, 0)\n"
            "  FROM KORVA_VEN.ITEM_GRUPO_ICMS I\n"
            "  JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
            "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
            " WHERE PR.CODIGO_MATERIAL = :M AND I.DESTINO = :D AND I.CODIGO_SITUACAO_TRIBUTARIA = :C",
            {{"M", numero("CODIGO_MATERIAL")}, {"D", destino}, {"C", cst}});
        if (!r.isEmpty()) {
            adrem = adremReten = r[0].toDouble();
            adremRet = r[1].toDouble();
            reducao = r[2].toDouble();
            motivo = r[3];
            diferido = r[4].toDouble();
            destinoPct = r[5].toDouble();
            mistura = r[6].toDouble();
        }
    } else {
        DadosCombustivelANP(adrem, mistura, n.fieldByName("DATA_ENTRADA").asDateTime(), numero("CODIGO_MATERIAL"));
        reducao = numero("REDUCAO_ICMS");
        diferido = numero("ICMS_DIFERIDO");
        adremRet = numero("ADREMICMSRET") > 0 ? numero("ADREMICMSRET") : adrem;
        motivo = item().fieldByName("MOTREDADREM").value();
        destinoPct = numero("PERCENTUAL_DESTINO");
        adremReten = numero("ADREMICMSRETEN");
    }
    verificarTributacaoMonofasica(produtoMonofasico());
    if (item().state() != db::DataSetState::Edit) return;
    const QStringList zerar = {"ICMS", "REDUCAO_ICMS", "ICMS_DIFERIDO", "ADREMICMSRETEN", "ADREMICMSRET",
                               "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "VICMSMONOOP", "VICMSMONODIF"};
    auto escreve = [&](const QHash<QString, QVariant>& valores, bool manterRetencao, bool manterRetido) {
        for (const QString& c : zerar) grava(c.toUtf8().constData(), valores.value(c, 0));
        if (!manterRetencao)
            for (const char* c : {"QBCMONORETEN", "VICMSMONORETEN"}) grava(c, 0);
        if (!manterRetido)
            for (const char* c : {"QBCMONORET", "VICMSMONORET"}) grava(c, 0);
        grava("MOTREDADREM", valores.value("MOTREDADREM", 9));
    };
    if (!CSTMonofasico(cst)) {
        escreve({}, false, false);
    } else if (sufixo == "02") {
        escreve({{"ICMS", adrem}}, false, false);
    } else if (sufixo == "15") {
        escreve({{"ICMS", Redonda(4, adrem - adrem * reducao / 100)},
                 {"ADREMICMSRETEN", Redonda(4, adremReten)},
                 {"REDUCAO_ICMS", reducao},
                 {"MOTREDADREM", motivo.isNull() ? QVariant(9) : motivo},
                 {"PERCENTUAL_INDICE_MISTURA", mistura},
                 {"PERCENTUAL_DESTINO", destinoPct}},
                true, false);
    } else if (sufixo == "53") {
        escreve({{"ICMS", adrem}, {"REDUCAO_ICMS", reducao}, {"ICMS_DIFERIDO", diferido}}, false, false);
    } else if (sufixo == "61") {
        escreve({{"ADREMICMSRET", adremRet}}, false, true);
    }
}

void TF_NotasEntradaDetalheItem::calcularIcmsMonofasico() {
    const QString cst = item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    if (!CSTMonofasico(cst) || numero("CODIGO_MATERIAL") == 0) return;
    verificarTributacaoMonofasica(produtoMonofasico());
    const double q = quantidadeUnidadeTributavel(numero("CODIGO_MATERIAL"));
    grava("BASE_DIFERENCIAL_ALIQUOTA", 0);
    grava("VALOR_ICMS_DESTACADO_NFE", 0);
    const bool base = liberado(chkLiberadaBaseICMS), valor = liberado(chkLiberadoICMS);
    const QString s = cst.right(2);
    if (s == "02") {
        if (!base) grava("BASE_CALCULO_ICMS", q);
        if (!valor) grava("VALOR_ICMS_NFE", Redonda(2, numero("ICMS") * numero("BASE_CALCULO_ICMS")));
    } else if (s == "15") {
        const double mistura = numero("PERCENTUAL_INDICE_MISTURA");
        // The retention quantity divides by 1 - blend: a blend of 100 % or more has none.
        if (mistura >= 100)
            recusaEntrada(QString::fromUtf8("O percentual do índice de mistura deve ser menor que 100%. Por favor verifique!"),
                          ui::MessageKind::Error, nullptr);
        if (!base) grava("BASE_CALCULO_ICMS", Redonda(4, q - q * mistura / 100));
        if (!valor) grava("VALOR_ICMS_NFE", Redonda(2, numero("ICMS") * numero("BASE_CALCULO_ICMS")));
        if (!liberado(CkB_Libera_qBCMonoReten))
            grava("QBCMONORETEN", Redonda(2, mistura / 100 * numero("BASE_CALCULO_ICMS") / (1 - mistura / 100)));
        const bool retencaoLiberada = liberado(CkB_LiberavICMSMonoReten);
        if (!retencaoLiberada) grava("VICMSMONORETEN", Redonda(2, numero("ADREMICMSRETEN") * numero("QBCMONORETEN")));
        const double destino = numero("PERCENTUAL_DESTINO");
        const QString anp = item().fieldByName("CODIGO_PRODUTO_ANP").asString();
        if (destino > 0 && (anp == "420102004" || anp == "420102005" || anp == "420105001") && !retencaoLiberada)
            grava("VICMSMONORETEN", Redonda(2, destino / (destino > 2 ? 100 : 1) * numero("VICMSMONORETEN")));
    } else if (s == "53") {
        if (!base) grava("BASE_CALCULO_ICMS", q);
        grava("VICMSMONOOP", Redonda(2, numero("ICMS") * numero("BASE_CALCULO_ICMS")));
        grava("VICMSMONODIF", numero("ICMS_DIFERIDO") > 0 ? Redonda(2, numero("VICMSMONOOP") * numero("ICMS_DIFERIDO") / 100) : 0);
        if (!valor) grava("VALOR_ICMS_NFE", Redonda(2, numero("VICMSMONOOP") - numero("VICMSMONODIF")));
    } else if (s == "61") {
        grava("BASE_CALCULO_ICMS", 0);
        grava("VALOR_ICMS_NFE", 0);
        if (!liberado(CkB_LiberaqBCMonoRet)) grava("QBCMONORET", q);
        if (!liberado(CkB_LiberavICMSMonoRet)) grava("VICMSMONORET", Redonda(2, numero("ADREMICMSRET") * numero("QBCMONORET")));
    }
}

double TF_NotasEntradaDetalheItem::quantidadeUnidadeTributavel(double codigoMaterial) {
    const double q = numero("QUANTIDADE_UND");
    const QString tributavel = UnidadeTributavelProduto(buscarSequencialProduto(codigoMaterial)).toUpper();
    // The quantity converted is the stock quantity, so its unit is the stock unit: comparing the purchase
    // unit instead would take 5 000 kg bought by the ton for 5 000 taxable tons.
    const QString unidade = item().fieldByName("UNIDADE_ENTRADA").asString().toUpper();
    if (tributavel == unidade) return q;
    if (tributavel == "TON" && unidade == "KG") return q <= 0 ? 0 : q / 1000;
    if (tributavel == "G" && unidade == "KG") return q <= 0 ? 0 : q * 1000;
    if (tributavel == "KG" && unidade == "MC") return q <= 0 ? 0 : q;
    return q;
}

// --- DIFAL ---------------------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::configurarAbaDifal() {
    const QString cfop = item().fieldByName("CODIGO_NATUREZA_OPERACAO").asString();
    const bool mostra = cfop.startsWith('2') || cfop.startsWith('3');
    tbDifal->setEnabled(mostra);
    tbDifal->setTabVisible(mostra);
}

void TF_NotasEntradaDetalheItem::recalcularDiferencialAliquota() {
    if (!editando()) return;
    for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (item().fieldByName(c).asString().trimmed().isEmpty()) return;
    calcularDiferencialAliquotaItem();
}

void TF_NotasEntradaDetalheItem::calcularDiferencialAliquotaItem() {
    db::Query& n = nota();
    const QString forma = buscarFormaCalculoDifal(
        item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), n.fieldByName("UF_CLIENTE_FORNECEDOR").asString(),
        n.fieldByName("UF_EMPRESA").asString(), n.fieldByName("CODIGO_FORNECEDOR").asFloat(), numero("CODIGO_MATERIAL"),
        n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat(), n.fieldByName("NATUREZA_ESTABELECIMENTO").asFloat(),
        n.fieldByName("ENQUADRAMENTO").asFloat(), numero("ID_CLASSIFICACAO_FISCAL"), numero("CODIGO_NATUREZA_OPERACAO"),
        n.fieldByName("DATA_ENTRADA").asDateTime().date());
    grava("FORMA_CALCULO_DIFAL", forma);
    if (!(numero("VALOR_MERCADORIA") > 0) || V_TributacaoMonofasica) return;
    double valor = 0, base = 0;
    calcularBaseValorDifal(forma, valor, base, numero("BASE_CALCULO_ICMS"), numero("DIFERENCIAL_ALIQUOTA"),
                           numero("ALIQUOTA_ESTADO_ORIGEM"), numero("ALIQUOTA_ICMS_INTERNO"),
                           liberado(chkliberadifaliq) ? 1 : 0, numero("BASE_DIFERENCIAL_ALIQUOTA"));
    grava("VALOR_DIFERENCIAL_ALIQUOTA", valor);
    grava("BASE_DIFERENCIAL_ALIQUOTA", base);
}

void TF_NotasEntradaDetalheItem::atualizarDiferencialAliquota() {
    if (!editando()) return;
    grava("DIFERENCIAL_ALIQUOTA", calcularDiferencialAliquota(numero("ALIQUOTA_ICMS_INTERNO"), numero("ALIQUOTA_ESTADO_ORIGEM")));
}

void TF_NotasEntradaDetalheItem::chkliberadifaliqClick() {
    if (!MainTable || !MainTable->active() || !editando()) return;
    cor(DBEditbasedif, "clBtnFace");
    const bool podeFocar = DBEditbasedif->isEnabled() && DBEditbasedif->isVisible();
    grava("LIBERA_BASE_DIF_ALIQUOTA", chkliberadifaliq->isChecked() ? 1 : 0);
    if (chkliberadifaliq->isChecked() && podeFocar) {
        DBEditbasedif->setReadOnly(false);
    } else {
        if (podeFocar) calcularDiferencialAliquotaItem();
        DBEditbasedif->setReadOnly(true);
    }
    configurarCampoLiberado(DBEditbasedif, chkliberadifaliq);
}

void TF_NotasEntradaDetalheItem::btnCalculoDifalClick() {
    if (numero("DIFAL_VALOR_ICMS_INICIO") <= 0 && numero("DIFAL_VALOR_ICMS_DESTINO") <= 0 &&
        numero("DIFAL_VALOR_COMBATE_POBREZA") <= 0)
        calcularDifal();
    else if (ui::ask(QString::fromUtf8("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                     ui::Buttons::YesNo, ui::mrNone, QString()) == ui::mrYes)
        calcularDifal();
    if (nota().fieldByName("LIMINAR_EXCLUIR_ICMS_BASE_PIS").asInteger() == 1 && numero("VALOR_ICMS_DESTACADO_NFE") > 0)
        recalcula({.base_pis_cofins = true, .valor_pis = !liberado(chkLiberadoPIS), .valor_cofins = !liberado(chkLiberadoCOFINS)});
}

void TF_NotasEntradaDetalheItem::calcularDifal() {
    db::Query& n = nota();
    const bool boletim = detalhe_->MainTable->fieldByName("SOLICITAR_BOLETIM_OCORRENCIA").asInteger() == 1;
    const QString metodo =
        !boletim ? buscarFormaCalculoDifal(item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                                           n.fieldByName("UF_CLIENTE_FORNECEDOR").asString(), n.fieldByName("UF_EMPRESA").asString(),
                                           n.fieldByName("CODIGO_FORNECEDOR").asFloat(), numero("CODIGO_MATERIAL"),
                                           n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat(),
                                           n.fieldByName("NATUREZA_ESTABELECIMENTO").asFloat(), n.fieldByName("ENQUADRAMENTO").asFloat(),
                                           numero("ID_CLASSIFICACAO_FISCAL"), numero("CODIGO_NATUREZA_OPERACAO"),
                                           n.fieldByName("DATA_ENTRADA").asDateTime().date())
                 : item().fieldByName("FORMA_CALCULO_DIFAL").asString();
    struct Fim {
        TF_NotasEntradaDetalheItem* j;
        QString m;
        ~Fim() { ui::guard(j, [this] { j->grava("FORMA_CALCULO_DIFAL", m); }); }
    } fim{this, metodo};
    if (numero("DIFAL_PERCENTUAL_PARTILHA") == 0) grava("DIFAL_PERCENTUAL_PARTILHA", 100);
    if (numero("DIFAL_PERCENTUAL_POBREZA") <= 0) grava("DIFAL_PERCENTUAL_POBREZA", 0);
    const double ad = numero("DIFAL_ALIQUOTA_ICMS_DESTINO"), ai = numero("DIFAL_ALIQUOTA_INTERESTADUAL"),
                 p = numero("DIFAL_PERCENTUAL_PARTILHA");
    if (ad <= 0 || ai <= 0 || p <= 0 || numero("VALOR_MERCADORIA") <= 0) {
        for (const char* c : {"DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"}) grava(c, 0);
        return;
    }
    const double b = numero("BASE_CALCULO_ICMS");
    const double d = calcularDiferencialAliquota(ad, ai);
    const double bp = calcularBaseDifal(metodo, b, d, ai, ad, 0, 0);
    const double vp = calcularValorDifal(metodo, b, d, ai, ad, bp);
    const double vo = RedondaValores(2, ai * b / 100);
    const double r = numero("DIFAL_ALIQUOTA_REDUCAO_DESTINO"), fcp = numero("DIFAL_PERCENTUAL_POBREZA");
    if (metodo == "U") {
        grava("DIFAL_BASE_ICMS_DESTINO", bp);
        double bd = bp, t = vp;
        if (r > 0) {
            bd = Redonda(2, bp - r * bp / 100);
            t = RedondaValores(2, ad / 100 * bd) - vo;
        }
        grava("DIFAL_VALOR_ICMS_DESTINO", RedondaValores(2, p / 100 * t));
        grava("DIFAL_VALOR_ICMS_INICIO", RedondaValores(2, (100 - p) / 100 * t));
        grava("DIFAL_VALOR_COMBATE_POBREZA", fcp <= 0 ? 0 : RedondaValores(2, bp * fcp / 100));
    } else {
        double t = vp;
        if (r <= 0 && fcp <= 0) {
            grava("DIFAL_BASE_ICMS_DESTINO", bp);
        } else {
            double x = RedondaValores(2, b - vo);
            if (r > 0) x = RedondaValores(2, x - r * x / 100);
            double taxa = (fcp + ad) / 100;
            if (taxa >= 1 && ad < 100) taxa = ad / 100;
            // The grossed-up base divides by 1 - rate: a rate of 100 % or more has no base.
            if (taxa >= 1)
                recusaEntrada(QString::fromUtf8("A alíquota de destino com o combate à pobreza deve ser menor que 100%. "
                                                "Por favor verifique!"),
                              ui::MessageKind::Error, edtDifalAliquotaDestino);
            grava("DIFAL_BASE_ICMS_DESTINO", RedondaValores(2, x / (1 - taxa)));
            t = RedondaValores(2, numero("DIFAL_BASE_ICMS_DESTINO") * taxa) - vo;
        }
        grava("DIFAL_VALOR_COMBATE_POBREZA", fcp <= 0 ? 0 : RedondaValores(2, b * fcp / 100));
        const double pobreza = numero("DIFAL_VALOR_COMBATE_POBREZA");
        grava("DIFAL_VALOR_ICMS_DESTINO", RedondaValores(2, p * (t - pobreza) / 100));
        grava("DIFAL_VALOR_ICMS_INICIO", RedondaValores(2, (t - pobreza) - numero("DIFAL_VALOR_ICMS_DESTINO")));
    }
}

// --- PIS/COFINS ----------------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::DBEdit49Exit() {
    if (DBEdit49->text().isEmpty()) return;
    if (!validarBaseCreditoCFOP(DBTextBaseCredito, numero("CODIGO_NATUREZA_OPERACAO"), numero("CODIGO_BASE_CREDITO"))) {
        if (DBEdit49->isEnabled() && DBEdit49->isVisible()) DBEdit49->setFocus();
        ui::silentAbort();
    }
}

void TF_NotasEntradaDetalheItem::DBEdit50Exit() {
    if (item().fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
        grava("DESCRICAO_TIPO_CREDITO", QVariant());
        return;
    }
    if (!validarTipoCreditoCFOP(DBTextTipoCredito, numero("CODIGO_NATUREZA_OPERACAO"), numero("CODIGO_TIPO_CREDITO")))
        ui::silentAbort();
}

void TF_NotasEntradaDetalheItem::DBEdit51Exit() {
    const QString cst = item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (cst.isEmpty()) {
        grava("DESCRICAO_SITUACAO_PIS_COFINS", QVariant());
        ui::silentAbort();
    }
    sit_trib_pis_cofins_new = cst;
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    if (mudou) {
        desmarcaOuAjusta(chkLiberadoPIS);
        desmarcaOuAjusta(chkLiberadoCOFINS);
    }
    if (!validarSituacaoTributariaPisCofins(cst, false, DBEdit53, DBEdit55, DBEdit54, DBEdit56, chkLiberadoPIS,
                                            chkLiberadoCOFINS)) {
        PageControl2->setActivePage(TabSheet6);
        DBEdit51->setFocus();
        ui::silentAbort();
    }
    grava("DESCRICAO_SITUACAO_PIS_COFINS", BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO",
                                                      "CODIGO_SITUACAO", "OPERACAO = 'E'", cst));
    const Recalculo passo6{.base_pis_cofins = mudou,
                           .valor_pis = !liberado(chkLiberadoPIS),
                           .valor_cofins = !liberado(chkLiberadoCOFINS)};
    recalcula(passo6);
    auto caixasCredito = [this](int tipo, int incide) {
        const int v = tipo == 1 && incide == 1 ? 1 : 0;
        grava("CREDITA_PIS", v);
        grava("CREDITA_COFINS", v);
        cbPis->setChecked(v == 1);
        cbCofins->setChecked(v == 1);
        cbPis->setEnabled(false);
        cbCofins->setEnabled(false);
    };
    // Rates from the classification of the item's NCM for the supplier's kind, else the situation's defaults.
    const QVariant classificacao = sqlValor("SELECT MIN(ID_CLASSIFICACAO_FISCAL) FROM KORVA_FIS.CLASSIFICACAO_FISCAL\n"
                                            " WHERE KORVA.SO_NUMERO(CODIGO_NCM) = :N",
                                            {{"N", item().fieldByName("NCM_ITEM").asString().remove(QRegularExpression("[^0-9]"))}});
    const QVariant fornecedor = item().findField("CODIGO_FORNECEDOR") && !item().fieldByName("CODIGO_FORNECEDOR").isNull()
                                    ? item().fieldByName("CODIGO_FORNECEDOR").value()
                                    : nota().fieldByName("CODIGO_FORNECEDOR").value();
    if (!classificacao.isNull()) {
        const QVariantList tipo = linha("SELECT E.TIPO_ENTIDADE FROM KORVA_MAT.FORNECEDOR F\n"
                                        "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.CODIGO_FORNECEDOR = :F",
                                        {{"F", fornecedor}});
        if (!tipo.isEmpty()) {
            if (!mudou) return;
            const QString tabela = tipo[0].toString() == "J" ? "KORVA_FIS.CLASSIFICACAO_FISCAL_PC"
                                                             : "KORVA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA";
            const QVariantList r = linha(QString("SELECT C.ALIQUOTA_PIS, C.ALIQUOTA_COFINS, NVL(S.CODIGO_TIPO_TRIBUTACAO, 0),\n"
                                                 "       NVL(S.INCIDE_CUSTO_MEDIO, 0) FROM %1 C\n"
                                                 "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S\n"
                                                 "    ON S.CODIGO_SITUACAO = C.CODIGO_SITUACAO_PIS_COFINS\n"
                                                 " WHERE C.ID_CLASSIFICACAO_FISCAL = :I AND C.SEQUENCIAL_NATUREZA_OPERACAO = :C\n"
                                                 "   AND C.CODIGO_SITUACAO_PIS_COFINS = :S ORDER BY C.SEQUENCIAL_NATUREZA_OPERACAO")
                                             .arg(tabela),
                                         {{"I", classificacao}, {"C", numero("CODIGO_NATUREZA_OPERACAO")}, {"S", cst}});
            if (!r.isEmpty()) {
                caixasCredito(r[2].toInt(), r[3].toInt());
                grava("ALIQUOTA_PERCENTUAL_PIS", r[0]);
                grava("ALIQUOTA_PERCENTUAL_COFINS", r[1]);
                recalcula(passo6);
                return;
            }
        }
    }
    const QVariantList d = linha(
        "SELECT NVL(S.CODIGO_TIPO_TRIBUTACAO, 0), NVL(S.INCIDE_CUSTO_MEDIO, 0), NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0),\n"
        "       NVL(S.DEDUZ_ICMS_BASE_PIS, 0), NVL(S.DEDUZ_ICMS_BASE_COFINS, 0), NVL(S.DEDUZ_FECP_BASE_PIS, 0),\n"
        "       NVL(S.DEDUZ_FECP_BASE_COFINS, 0), NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), S.ALIQ_PIS_NAO_CUMULATIVO,\n"
        "       S.ALIQ_PIS_CUMULATIVO, S.ALIQ_COFINS_NAO_CUMULATIVO, S.ALIQ_COFINS_CUMULATIVO\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S CROSS JOIN KORVA_FIS.EMPRESA E\n"
        " WHERE S.CODIGO_SITUACAO = :S AND E.CODIGO_EMPRESA = :E",
        {{"S", cst}, {"E", nota().fieldByName("CODIGO_EMPRESA").value()}});
    if (d.isEmpty()) return;
    caixasCredito(d[0].toInt(), d[1].toInt());
    const char* flags[] = {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                           "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"};
    for (int k = 0; k < 5; ++k) grava(flags[k], d[2 + k]);
    if (mudou) {
        const bool naoCumulativo = d[7].toInt() == 1;
        grava("ALIQUOTA_PERCENTUAL_PIS", naoCumulativo ? d[8] : d[9]);
        grava("ALIQUOTA_PERCENTUAL_COFINS", naoCumulativo ? d[10] : d[11]);
        recalcula(passo6);
    }
}

void TF_NotasEntradaDetalheItem::atualizaCreditoPisCofins(bool desabilita) {
    const QVariantList r = linha("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(INCIDE_CUSTO_MEDIO, 0)\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO = :S",
                                 {{"S", item().fieldByName("SITUACAO_TRIBUTARIA_PIS").asString()}});
    if (r.isEmpty()) return;
    const int v = r[0].toInt() == 1 && r[1].toInt() == 1 ? 1 : 0;
    grava("CREDITA_PIS", v);
    grava("CREDITA_COFINS", v);
    cbPis->setChecked(v == 1);
    cbCofins->setChecked(v == 1);
    if (desabilita) {
        cbPis->setEnabled(false);
        cbCofins->setEnabled(false);
    }
}

void TF_NotasEntradaDetalheItem::calcularBasePisCofins(double valorMercadoria, double acrescimos, double descontos,
                                                       double outros) {
    db::Query& n = nota();
    if (n.fieldByName("LIMINAR_EXCLUIR_ICMS_BASE_PIS").asInteger() != 1) return;
    double icmsPis, icmsCofins, fcpPis, fcpCofins;
    if (numero("POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = numero("DEDUZ_ICMS_BASE_PIS");
        icmsCofins = numero("DEDUZ_ICMS_BASE_COFINS");
        fcpPis = numero("DEDUZ_FECP_BASE_PIS");
        fcpCofins = numero("DEDUZ_FECP_BASE_COFINS");
    } else {
        const QVariantList e = linha("SELECT NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0),\n"
                                     "       NVL(DEDUZ_FECP_BASE_COFINS, 0) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                     {{"E", n.fieldByName("CODIGO_EMPRESA").value()}});
        icmsPis = e.value(0).toDouble();
        icmsCofins = e.value(1).toDouble();
        fcpPis = e.value(2).toDouble();
        fcpCofins = e.value(3).toDouble();
    }
    const double g = valorMercadoria + acrescimos - descontos + outros;
    const double icms = numero("VALOR_ICMS_DESTACADO_NFE"), fcp = numero("DIFAL_VALOR_COMBATE_POBREZA");
    grava("BASE_CALCULO_PIS", g - (icmsPis == 1 ? icms : 0) - (fcpPis == 1 ? fcp : 0));
    grava("BASE_CALCULO_COFINS", g - (icmsCofins == 1 ? icms : 0) - (fcpCofins == 1 ? fcp : 0));
}
