#include "notes/outgoing/notas_fiscais_devolucao_itens_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/natureza_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

void abre(ui::DBEdit* e, bool aberto) {
    e->setEnabled(aberto);
    e->setReadOnly(!aberto);
    e->setColor(ui::stringToColor(aberto ? "clWindow" : "clMenu"));
}

}  // namespace

QHash<QString, QString> TF_NotasFiscaisDevolucaoItensDetalhe::colunasItem() {
    return {{"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},
            {"CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_DEVOLUCAO"},
            {"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO"},
            {"BASE_CALCULO_ICMS_UF_DESTINO", "DIFAL_BASE_ICMS_DESTINO"},
            {"ALIQ_ICMS_INTERNA_UF_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO"},
            {"ALIQUOTA_ICMS_INTER", "DIFAL_ALIQUOTA_INTERESTADUAL"},
            {"PERCENTUAL_ICMS_INTER_PART", "DIFAL_PERCENTUAL_PARTILHA"},
            {"ALIQ_INT_REDUCAO_DEST_DIFAL", "DIFAL_ALIQUOTA_REDUCAO_DESTINO"},
            {"PERCENTUAL_COMBATE_POBREZA", "DIFAL_PERCENTUAL_POBREZA"},
            {"VALOR_ICMS_INTER_UF_REM", "DIFAL_VALOR_ICMS_INICIO"},
            {"VALOR_ICMS_INTER_UF_DESTINO", "DIFAL_VALOR_ICMS_DESTINO"},
            {"VALOR_COMBATE_POBREZA", "DIFAL_VALOR_COMBATE_POBREZA"},
            {"DESCONTO_VALOR", "VALOR_DESCONTO"}};
}

TF_NotasFiscaisDevolucaoItensDetalhe::TF_NotasFiscaisDevolucaoItensDetalhe(QWidget* owner,
                                                                           db::DataSource* itens,
                                                                           IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisDevolucaoItensDetalhe"), itens_(itens), detalhe_(detalhe) {
    setCaption(QString::fromUtf8("Detalhes Itens Devolução - Faturamento"));
    B_Novo->setVisible(false);
    auto campo = [this](QBoxLayout* l, QWidget* pai, const char* nome, const QString& rotulo,
                        const char* coluna) { return campoItem(l, pai, itens_, nome, rotulo, coluna); };
    auto texto = [this](QBoxLayout* l, QWidget* pai, const char* nome, const char* coluna) {
        return textoItem(l, pai, itens_, nome, coluna);
    };
    PanelMaterial = new ui::Panel(this, "PanelMaterial");
    Corpo->addWidget(PanelMaterial);
    QVBoxLayout* c = colunaDe(PanelMaterial);
    // The goods as they came in on the incoming note: shown only, apart from the NCM.
    struct Mostrado {
        const char* rotulo;
        const char* coluna;
        const char* descricao;
    };
    const Mostrado linhas[][3] = {
        {{"Material", "CODIGO_MATERIAL", "NOME_MATERIAL"},
         {"Almoxarifado", "CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"},
         {nullptr, nullptr, nullptr}},
        {{"Qtde. Digitada", "QUANTIDADE_DIGITADA", nullptr},
         {"Unidade", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA"},
         {"Quantidade", "QUANTIDADE", nullptr}},
        {{"Valor Unitário", "VALOR_UNITARIO", nullptr},
         {"Valor Total", "VALOR_TOTAL", nullptr},
         {"Classificação Fiscal", "ID_CLASSIFICACAO_FISCAL", nullptr}},
    };
    QHBoxLayout* l = ui::addRow(c);
    l->addWidget(new QLabel("Nota Entrada"));
    texto(l, PanelMaterial, "DBTextNotaEntrada", "NOTA_ENTRADA");
    for (const auto& linha : linhas) {
        l = ui::addRow(c);
        for (const Mostrado& m : linha) {
            if (!m.coluna) continue;
            abre(campo(l, PanelMaterial, (QString("DBEdit") + m.coluna).toUtf8().constData(),
                       QString::fromUtf8(m.rotulo), m.coluna),
                 false);
            if (m.descricao)
                texto(l, PanelMaterial, (QString("DBText") + m.descricao).toUtf8().constData(), m.descricao);
        }
    }
    l = ui::addRow(c);
    DBEditNCM = campo(l, PanelMaterial, "DBEditNCM", "NCM", "NCM");

    const GrupoTributacao g =
        montaGrupoTributacao(this, Corpo, itens, detalhe, "DBEditCfop", QString::fromUtf8("CFOP Devolução"),
                             "CODIGO_NATUREZA_DEVOLUCAO", "b_cfop");
    GroupTributacao = g.grupo;
    DBEditCfop = g.natureza;
    b_cfop = g.botao;
    DBTextCfop = g.nome;
    PageControl1 = g.paginas;

    TPainelTributosItem::Configuracao cfg;
    cfg.item = itens;
    cfg.detalhe = &detalhe;
    cfg.colunas = colunasItem();
    cfg.arredonda = [this](int casas, double valor) { return arredondar(casas, valor); };
    cfg.quantidadeDevolucao = true;
    cfg.sequencialProduto = [this] { return sequencialProduto(n("CODIGO_MATERIAL")); };
    Painel = new TPainelTributosItem(this, PageControl1, cfg);
    // The ICMS base and the IPI come with the item from the incoming note: shown, not edited.
    abre(Painel->DBEdit19, false);
    for (ui::DBEdit* e : Painel->TabIPI->findChildren<ui::DBEdit*>()) abre(e, false);
    Painel->SpeedButton4->setEnabled(false);
    QHBoxLayout* lm = ui::addRow(colunaDe(Painel->pnlMonofasico));
    DBEditPercentualDestino = campo(lm, Painel->pnlMonofasico, "DBEditPercentualDestino",
                                    "Percentual Destino", "PERCENTUAL_DESTINO");
    rgMotivoReducaoAdRem = new ui::DBRadioGroup(Painel->pnlMonofasico, "rgMotivoReducaoAdRem",
                                                QString::fromUtf8("Motivo Redução ad rem"));
    rgMotivoReducaoAdRem->setItems({"Transporte coletivo de passageiros", "Outros"});
    rgMotivoReducaoAdRem->setValues({"1", "9"});
    rgMotivoReducaoAdRem->bind(itens, "MOTREDADREM");
    lm->addWidget(rgMotivoReducaoAdRem);

    // What the return item has beyond the panel: the ICMS stated on the NF-e, the undue-debit reversal and
    // the returned IPI; it has no desoneration, no revenue nature and no retained-ST group.
    QHBoxLayout* li = ui::addRow(colunaDe(Painel->TabICMS));
    DBEditIcmsDestacado =
        campo(li, Painel->TabICMS, "DBEditIcmsDestacado", "ICMS Destacado NF-e", "VALOR_ICMS_DESTACADO_NFE");
    chkGeraEstorno = new ui::DBCheckBox(Painel->TabICMS, "chkGeraEstorno",
                                        QString::fromUtf8("Gera Estorno de Débito Indevido na Apuração"));
    chkGeraEstorno->bind(itens, "GERA_ESTORNO_DEBITO_INDEVIDO");
    li->addWidget(chkGeraEstorno);
    QHBoxLayout* lp = ui::addRow(colunaDe(Painel->TabIPI));
    DBEditIpiDevolvido =
        campo(lp, Painel->TabIPI, "DBEditIpiDevolvido", "Valor IPI Devolvido", "VALOR_IPI_DEVOLVIDO");
    DBEditPercDevolvido = campo(lp, Painel->TabIPI, "DBEditPercDevolvido", "% Mercadoria Devolvida",
                                "PERC_MERCADORIA_DEVOLVIDA");
    abre(DBEditPercDevolvido, false);
    for (ui::DBEdit* e : {Painel->edtAliquotaDesoneracao, Painel->edtValorDesoneracao,
                          Painel->DBEditNaturezaReceita, Painel->DBEdit42, Painel->EdtAnulacao})
        e->setVisible(false);
    Painel->btnNaturezaReceita->setVisible(false);
    Painel->gbSemAproveitamento->setVisible(false);

    // The return's own rules replace the panel's where they differ.
    Painel->DBEdit47->onExit = [this](QObject*) { situacaoIcmsExit(); };
    Painel->DBEdit30->onExit = [this](QObject*) { reducaoExit(); };
    Painel->DBEdit21->onExit = [this](QObject*) {
        if (V_TributacaoMonofasica)
            calcularICMSMonofasico();
        else
            calculaICMS();
    };
    Painel->DBEditdiferido->onExit = [this](QObject*) {
        if (!V_TributacaoMonofasica) {
            calculaICMS();
            return;
        }
        carregarParametrosMonofasicos();
        calcularICMSMonofasico();
    };
    Painel->DBEdit19->onExit = nullptr;
    // The situation lookup of returns: the newer dialog with word search, the code in its second column.
    Painel->b_situacao->onClick = [this](QObject*) {
        ui::DBEdit* e = Painel->DBEdit47;
        if (e->isEnabled() && e->isVisible()) e->setFocus();
        if (e->onEnter) e->onEnter(e);
        const QVariant codigo = PesquisaGlobal5Parametros(
            this,
            QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA AS \"Situação "
                              "Tributária\"\n  FROM KORVA_FIS.Situacao_Tributaria"),
            2, true, {});
        if (codigo.isNull()) return;
        if (!emEdicao()) item().edit();
        v("SITUACAO_TRIBUTARIA_ICMS", codigo);
        if (e->onExit) e->onExit(e);
    };
    // The ad-rem rates and the destination share recompute the monophasic ICMS when changed since entered
    // (an empty value counts as 0).
    struct Lembrado {
        ui::DBEdit* edit;
        const char* coluna;
        double TF_NotasFiscaisDevolucaoItensDetalhe::*antes;
    };
    for (const Lembrado& x :
         {Lembrado{Painel->BEdt_adRemICMSReten, "ADREMICMSRETEN",
                   &TF_NotasFiscaisDevolucaoItensDetalhe::old_adRemICMSReten},
          Lembrado{Painel->Edt_adRemICMSRet, "ADREMICMSRET", &TF_NotasFiscaisDevolucaoItensDetalhe::old_adRemICMSRet},
          Lembrado{DBEditPercentualDestino, "PERCENTUAL_DESTINO",
                   &TF_NotasFiscaisDevolucaoItensDetalhe::PercentualDestino_Old}}) {
        const bool soPositivo = x.edit != DBEditPercentualDestino;
        x.edit->onEnter = [this, x, soPositivo](QObject*) {
            const double a = n(x.coluna);
            this->*x.antes = soPositivo && a <= 0 ? 0 : a;
        };
        x.edit->onExit = [this, x](QObject*) {
            if (n(x.coluna) != this->*x.antes) calcularICMSMonofasico();
        };
    }
    for (ui::DBEdit* e : {Painel->DBEdit22, Painel->DBEdit41})
        e->onExit = [this](QObject*) { calculaICMSST(); };
    Painel->DBEdit29->onExit = [this](QObject*) { situacaoPisExit(); };
    for (ui::DBEdit* e : {Painel->DBEdit31, Painel->DBEdit6, Painel->DBEdit32, Painel->DBEdit35}) {
        auto anterior = e->onExit;
        e->onExit = [this, anterior](QObject* s) {
            if (anterior) anterior(s);
            if (n("VALOR_ICMS_DESTACADO_NFE") > 0) recalcularBasePisCofins();
        };
    }
    Painel->btnCalculoDifal1->onClick = [this](QObject*) { btnCalculoDifalClick(); };
    Painel->DB_ValorPobreza->onExit = [this](QObject*) {
        if (liminarExcluirIcmsBasePis(detalhe_.notaSaida().fieldByName("CODIGO_FORNECEDOR").asFloat()) == 1 &&
            n("VALOR_ICMS_DESTACADO_NFE") > 0)
            verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), Painel->t("SITUACAO_TRIBUTARIA_PIS"));
    };
    DBEditIcmsDestacado->onEnter = [this](QObject*) {
        Valor_Icms_Destacado_Nfe_Old = n("VALOR_ICMS_DESTACADO_NFE");
    };
    DBEditIcmsDestacado->onExit = [this](QObject*) {
        if (n("VALOR_ICMS_DESTACADO_NFE") != Valor_Icms_Destacado_Nfe_Old)
            verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), Painel->t("SITUACAO_TRIBUTARIA_PIS"));
    };
    DBEditIpiDevolvido->onExit = [this](QObject*) { ipiDevolvidoExit(); };
    DBEditCfop->onExit = [this](QObject*) { DBEditCfopExit(); };
    finishCreate();
}

db::Query& TF_NotasFiscaisDevolucaoItensDetalhe::item() const { return *itens_->dataSet(); }
bool TF_NotasFiscaisDevolucaoItensDetalhe::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}
double TF_NotasFiscaisDevolucaoItensDetalhe::n(const char* c) const {
    return item().fieldByName(c).asFloat();
}
void TF_NotasFiscaisDevolucaoItensDetalhe::v(const char* c, const QVariant& valor) {
    item().fieldByName(c).setValue(valor);
}

double TF_NotasFiscaisDevolucaoItensDetalhe::arredondar(int casas, double valor) const {
    return conexao()
        .scalar("SELECT round(:valor,:casas_decimais) FROM DUAL",
                {{"valor", valor}, {"casas_decimais", casas}})
        .toDouble();
}

double TF_NotasFiscaisDevolucaoItensDetalhe::sequencialProduto(double material) const {
    return conexao()
        .scalar("SELECT NVL(MAX(SEQUENCIAL_PRODUTO), 0) FROM KORVA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :M",
                {{"M", material}})
        .toDouble();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::configurarDief(const QString& operacao,
                                                          const QString& tipoNatureza, double valorImposto) {
    Painel->configurarDief(operacao, tipoNatureza, valorImposto);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::prc_liberadoIBSCBS(db::DataSource*, int, int) {
    Painel->IBSCBS->prc_liberadoIBSCBS(nullptr, false, false);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    Painel->mostraItem([this] {
        v_aliquota_adrem_icms = v_indice_mistura = 0;
        const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
        V_TributacaoMonofasica = TPainelTributosItem::monofasicaPorCodigo(cst);
        Painel->V_SituacaoTributariaIcmsOrigemMonofasica = V_TributacaoMonofasica;
        Painel->Old_SituacaoTributariaIcms_015 = cst == "015";
        Painel->vicmsDiferidoGrupoICMS = 0;
        verifica_situacao(cst, Painel->t("SITUACAO_TRIBUTARIA_PIS"));
        if (!cst.isEmpty() && emEdicao())
            v("DESCRICAO_SITUACAO_TRIBUTARIA", BuscaValor("KORVA_FIS.Situacao_Tributaria", "Descricao",
                                                          "CODIGO_SITUACAO_TRIBUTARIA", "", cst));
        PageControl1->setActivePage(Painel->TabICMS);
        Painel->habilitarDIFAL();
        Painel->configurarDief(Painel->t("OPERACAO"), Painel->t("TIPO_NATUREZA"), n("VALOR_ICMS_ST"));
        chkGeraEstorno->setVisible(Gera_Estorno_Debito_Indevido_Devolucao > 0 ||
                                   n("GERA_ESTORNO_DEBITO_INDEVIDO") > 0);
        habilitarIcmsDestacado(int(n("CODIGO_TIPO_TRIBUTACAO_ICMS")));
        old_adRemICMSReten = n("ADREMICMSRETEN");
        old_adRemICMSRet = n("ADREMICMSRET");
        PercentualDestino_Old = n("PERCENTUAL_DESTINO");
        exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", sequencialProduto(n("CODIGO_MATERIAL"))) ==
                                   1);
        if (V_TributacaoMonofasica)
            DadosCombustivelANP(v_aliquota_adrem_icms, v_indice_mistura,
                                detalhe_.notaSaida().fieldByName("DATA_ENTRADA").asDateTime(),
                                n("CODIGO_MATERIAL"));
        Painel->IBSCBS->preparaAba();
    });
}

void TF_NotasFiscaisDevolucaoItensDetalhe::verifica_situacao(const QString& icms, const QString& pis) {
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), NVL(DIFERIMENTO, 0),\n"
        "       NVL(SUBSTITUICAO_TRIBUTARIA, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
        {{"CST", icms.trimmed()}});
    const QVector<QVariant> r = rs.rows.isEmpty() ? QVector<QVariant>(4, 0) : rs.rows[0];
    const int T = r.value(0).toInt(), RT = r.value(1).toInt(), D = r.value(2).toInt(), S = r.value(3).toInt();
    if (D != 1) {
        v("ICMS_DIFERIDO", 0);
        abre(Painel->DBEditdiferido, false);
    } else {
        abre(Painel->DBEditdiferido, true);
        if (n("ICMS_DIFERIDO") == 0) v("ICMS_DIFERIDO", Painel->vicmsDiferidoGrupoICMS);
    }
    v("CODIGO_TIPO_TRIBUTACAO_ICMS", T);
    Painel->V_CodigoTipoTributacao = T;
    V_TributacaoMonofasica = TPainelTributosItem::monofasicaPorCodigo(icms);

    const int tipoPis =
        conexao()
            .scalar("SELECT NVL(MAX(CODIGO_TIPO_TRIBUTACAO), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                    " WHERE CODIGO_SITUACAO = :CST",
                    {{"CST", pis.trimmed()}})
            .toInt();
    const bool pisAberto = tipoPis == 1 || tipoPis == 3;
    abre(Painel->DBEdit32, pisAberto);
    abre(Painel->DBEdit35, pisAberto);
    if (!pisAberto)
        for (const char* c :
             {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            v(c, 0);

    abre(Painel->DBEdit21, T == 1);
    abre(Painel->DBEdit30, T == 1 && RT != 0);
    if (T != 1) {
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE"}) v(c, 0);
    } else if (RT == 0) {
        v("REDUCAO_BASE_ICMS", 0);
    }

    // ICMS ST: the edits follow the situation; the values taken over with the item stay.
    if (S == 1 && item().fieldByName("MODALIDADE_ICMS_ST").isNull())
        v("MODALIDADE_ICMS_ST", item().fieldByName("MODALIDADE_ICMS").value());
    for (ui::DBEdit* e : {Painel->DBEdit22, Painel->DBEditValorST, Painel->DBEdit41}) abre(e, S == 1 && T == 1);
    Painel->rgModalidadeIcmsST->setEnabled(S == 1 && T == 1);

    recalcularBasePisCofins();
}

// --- ICMS
// -----------------------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::calculaICMS() {
    if (!emEdicao()) return;
    double valor = n("BASE_CALCULO_ICMS") * n("ALIQUOTA_ICMS_NFE") / 100;
    v("VALOR_ICMS_NFE", (1 - n("ICMS_DIFERIDO") / 100) * valor);
    if (liminarExcluirIcmsBasePis(detalhe_.notaSaida().fieldByName("CODIGO_FORNECEDOR").asFloat()) == 1)
        atualizarIcmsDestacado();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::atualizarIcmsDestacado() {
    if (Painel->V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
        v("VALOR_ICMS_DESTACADO_NFE", n("VALOR_ICMS_NFE"));
    verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), Painel->t("SITUACAO_TRIBUTARIA_PIS"));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::habilitarIcmsDestacado(int tipoTributacao) {
    abre(DBEditIcmsDestacado, tipoTributacao != 1);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::reducaoExit() {
    db::Query& nt = detalhe_.notaSaida();
    double valor = n("VALOR_ICMS_NFE"), despesas = n("DESPESAS_ACESSORIAS"), desconto = 0,
           base = n("BASE_CALCULO_ICMS"), reducao = n("REDUCAO_BASE_ICMS"), aliquota = n("ALIQUOTA_ICMS_NFE");
    detalhe_.CalculoIcms(
        true, true, valor, despesas, desconto, base, reducao, aliquota, n("CODIGO_TIPO_TRIBUTACAO_ICMS"),
        n("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? n("VALOR_IPI_NFE") : 0, n("VALOR_FRETE"),
        nt.fieldByName("DESPESAS_ACESSORIAS").asFloat(), nt.fieldByName("TOTAL_PRODUTOS").asFloat(),
        n("VALOR_TOTAL"), nt.fieldByName("DESCONTO").asFloat());
    if (V_TributacaoMonofasica) {
        carregarParametrosMonofasicos();
        return;
    }
    if (!emEdicao()) return;
    v("BASE_CALCULO_ICMS", base);
    v("VALOR_ICMS_NFE", valor);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::situacaoIcmsExit() {
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    if (cst == Painel->situacaoTributariaICMSAnterior.trimmed()) return;
    if (emEdicao()) {
        const QVariant d =
            BuscaValor("KORVA_FIS.Situacao_Tributaria", "Descricao", "CODIGO_SITUACAO_TRIBUTARIA", "", cst);
        if (d.isNull()) {
            ui::showMessage(QString::fromUtf8("É necessário informar a situação tributária do ICMS!"),
                            ui::MessageKind::Error);
            if (Painel->DBEdit47->isEnabled() && Painel->DBEdit47->isVisible()) Painel->DBEdit47->setFocus();
            throw ui::Abort();
        }
        v("DESCRICAO_SITUACAO_TRIBUTARIA", d);
    }
    Painel->validarAlteracaoMonofasica();
    verifica_situacao(cst, Painel->t("SITUACAO_TRIBUTARIA_PIS"));
    reducaoExit();
    if (V_TributacaoMonofasica) {
        carregarParametrosMonofasicos();
        calcularICMSMonofasico();
    } else {
        v("VALOR_ICMS_DESTACADO_NFE", n("VALOR_ICMS_NFE"));
        atualizarIcmsDestacado();
        habilitarIcmsDestacado(Painel->V_CodigoTipoTributacao);
    }
    Painel->situacaoTributariaICMSAnterior = cst;
}

void TF_NotasFiscaisDevolucaoItensDetalhe::calculaICMSST() {
    if (n("ALIQUOTA_ICMS_ST") <= 0) return;
    v("VALOR_ICMS_ST", n("BASE_CALCULO_ICMS_ST") * n("ALIQUOTA_ICMS_ST") / 100 - n("VALOR_ICMS_NFE"));
}

// --- PIS/COFINS
// -------------------------------------------------------------------------------------------------

int TF_NotasFiscaisDevolucaoItensDetalhe::liminarExcluirIcmsBasePis(double fornecedor) const {
    return conexao()
        .scalar(
            "SELECT NVL(MAX(NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0)), 0) FROM KORVA_MAT.FORNECEDOR WHERE "
            "CODIGO_FORNECEDOR = :F",
            {{"F", fornecedor}})
        .toInt();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::recalcularBasePisCofins() {
    db::Query& nt = detalhe_.notaSaida();
    if (liminarExcluirIcmsBasePis(nt.fieldByName("CODIGO_FORNECEDOR").asFloat()) != 1 || !emEdicao()) return;
    db::ResultSet rs = conexao().select(
        "SELECT NVL(POSSUI_EXCECAO_BASE_PIS_COFINS, 0), NVL(DEDUZ_ICMS_BASE_PIS, 0), "
        "NVL(DEDUZ_ICMS_BASE_COFINS, 0),\n"
        "       NVL(DEDUZ_FECP_BASE_PIS, 0), NVL(DEDUZ_FECP_BASE_COFINS, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO = :S",
        {{"S", item().fieldByName("ST_NOTA_ENTRADA_PIS_COFINS").value()}});
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toInt() != 1) {
        rs = conexao().select(
            "SELECT 0, NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0), "
            "NVL(DEDUZ_FECP_BASE_COFINS, 0)\n"
            "  FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
            {{"E", nt.fieldByName("CODIGO_EMPRESA").value()}});
    }
    const QVector<QVariant> r = rs.rows.isEmpty() ? QVector<QVariant>(5, 0) : rs.rows[0];
    const double base = n("BASE_CALCULO_ICMS"), icms = n("VALOR_ICMS_DESTACADO_NFE"),
                 fcp = n("DIFAL_VALOR_COMBATE_POBREZA");
    auto calcula = [&](int flagIcms, int flagFcp, const char* colBase, const char* colAliquota,
                       const char* colValor) {
        double b = base - (flagIcms == 1 ? icms : 0) - (flagFcp == 1 ? fcp : 0);
        if (b < 0) b = 0;
        v(colBase, b);
        if (b > 0 && n(colAliquota) > 0) v(colValor, b * n(colAliquota) / 100);
    };
    calcula(r.value(1).toInt(), r.value(3).toInt(), "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS",
            "VALOR_PIS_NFE");
    calcula(r.value(2).toInt(), r.value(4).toInt(), "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
            "VALOR_COFINS_NFE");
}

void TF_NotasFiscaisDevolucaoItensDetalhe::situacaoPisExit() {
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_PIS").trimmed();
    if (cst.isEmpty() || cst == Painel->situacaoTributariaPISCOFINSAnterior.trimmed()) return;
    const QVariant d =
        BuscaValor("KORVA_FIS.Situacao_Tributaria_pis_cofins", "Descricao", "CODIGO_SITUACAO", "", cst);
    if (d.isNull()) {
        ui::showMessage(QString::fromUtf8("Situação Tributária Inválida."), ui::MessageKind::Error);
        v("SITUACAO_TRIBUTARIA_PIS", QVariant());
        v("SITUACAO_TRIBUTARIA_COFINS", QVariant());
        if (Painel->DBEdit29->isEnabled() && Painel->DBEdit29->isVisible()) Painel->DBEdit29->setFocus();
        throw ui::Abort();
    }
    v("DESCRICAO_SITUACAO_PIS", d);
    v("ST_NOTA_ENTRADA_PIS_COFINS", cst);
    verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), cst);
}

// --- Monophasic ICMS and DIFAL
// ----------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::carregarParametrosMonofasicos() {
    DadosCombustivelANP(v_aliquota_adrem_icms, v_indice_mistura,
                        detalhe_.notaSaida().fieldByName("DATA_ENTRADA").asDateTime(), n("CODIGO_MATERIAL"));
    const QVariant reducao = item().fieldByName("REDUCAO_BASE_ICMS").value(),
                   diferido = item().fieldByName("ICMS_DIFERIDO").value(),
                   motivo = item().fieldByName("MOTREDADREM").value(),
                   destino = item().fieldByName("PERCENTUAL_DESTINO").value();
    const double retidoAnterior = n("ADREMICMSRET") > 0 ? n("ADREMICMSRET") : v_aliquota_adrem_icms;
    exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", sequencialProduto(n("CODIGO_MATERIAL"))) == 1);
    if (!emEdicao()) return;
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    auto zera = [this](std::initializer_list<const char*> c) {
        for (const char* x : c) v(x, 0);
    };
    if (!CSTMonofasico(cst)) {
        v("ALIQUOTA_ICMS_NFE", 0);
        v("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
        return;
    }
    v("VALOR_ICMS_DESTACADO_NFE", 0);
    const QString s = cst.right(2);
    if (s == "02") {
        v("ALIQUOTA_ICMS_NFE", v_aliquota_adrem_icms);
        v("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
    } else if (s == "15") {
        v("ALIQUOTA_ICMS_NFE",
          arredondar(4, v_aliquota_adrem_icms - v_aliquota_adrem_icms * reducao.toDouble() / 100));
        v("ADREMICMSRETEN", arredondar(4, v_aliquota_adrem_icms));
        v("REDUCAO_BASE_ICMS", reducao);
        v("MOTREDADREM", motivo);
        v("PERCENTUAL_DESTINO", destino);
        v("PERCENTUAL_INDICE_MISTURA", v_indice_mistura);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (s == "53") {
        v("ALIQUOTA_ICMS_NFE", v_aliquota_adrem_icms);
        v("REDUCAO_BASE_ICMS", reducao);
        v("ICMS_DIFERIDO", diferido);
        v("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
    } else if (s == "61") {
        v("ALIQUOTA_ICMS_NFE", 0);
        v("ADREMICMSRET", retidoAnterior);
        v("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

void TF_NotasFiscaisDevolucaoItensDetalhe::exibirTributacaoMonofasica(bool mostra) {
    Painel->pnlMonofasico->setVisible(mostra);
    resize(mostra ? 781 : 573, height());
    if (auto* descricao = Painel->TabICMS->findChild<ui::DBText*>("DBTextSituacao"))
        descricao->setFixedWidth(mostra ? 187 : 325);
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    const bool m = TPainelTributosItem::monofasicaPorCodigo(cst);
    Painel->lblBase->setText(m ? QString::fromUtf8("Base ICMS Monofásico") : QString::fromUtf8("Base Cálculo"));
    Painel->lblAliquota->setText(m ? "Valor ad rem" : "Aliq.");
    Painel->lblPercentual->setVisible(!m);
    Painel->lblValor->setText(m ? "Valor ICMS" : "Valor Imposto");
    if (mostra) habilitarCamposMonofasicos(cst.right(2));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::habilitarCamposMonofasicos(const QString& sufixo) {
    TPainelTributosItem& p = *Painel;
    const QList<ui::DBEdit*> retencao = {p.DBEditQBCMonoReten, p.BEdt_adRemICMSReten, p.DBEditVICMSMonoReten},
                             retido = {p.DBEditQBCMonoRet, p.Edt_adRemICMSRet, p.DBEditVICMSMonoRet};
    auto destino = [this](bool aberto) {
        abre(DBEditPercentualDestino, aberto);
        rgMotivoReducaoAdRem->setEnabled(aberto);
    };
    if (!CSTMonofasico(p.t("SITUACAO_TRIBUTARIA_ICMS").trimmed())) {
        abre(p.DBEdit21, true);
        for (ui::DBEdit* e : retencao + retido) abre(e, false);
        destino(false);
        return;
    }
    const int s = sufixo.toInt();
    if (s != 2 && s != 15 && s != 53 && s != 61) return;
    if (s == 61) abre(p.DBEdit21, false);
    abre(p.DBEdit30, s == 15);
    abre(p.DBEditdiferido, s == 53);
    abre(DBEditIcmsDestacado, false);
    for (ui::DBEdit* e : retencao + retido) abre(e, false);
    abre(p.BEdt_adRemICMSReten, s == 15);
    abre(p.Edt_adRemICMSRet, s == 61);
    destino(s == 15);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::calcularICMSMonofasico() {
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    if (!CSTMonofasico(cst) || item().fieldByName("CODIGO_MATERIAL").isNull()) return;
    const double produto = sequencialProduto(n("CODIGO_MATERIAL"));
    exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", produto) == 1);
    const double q = Painel->quantidadeTributavel(produto);
    auto ar = [this](double x) { return arredondar(2, x); };
    const QString s = cst.right(2);
    if (s == "02") {
        v("BASE_CALCULO_ICMS", q);
        v("VALOR_ICMS_NFE", ar(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
    } else if (s == "53") {
        v("BASE_CALCULO_ICMS", q);
        v("VICMSMONOOP", ar(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
        v("VICMSMONODIF", n("ICMS_DIFERIDO") > 0 ? ar(n("VICMSMONOOP") * n("ICMS_DIFERIDO") / 100) : 0);
        v("VALOR_ICMS_NFE", ar(n("VICMSMONOOP") - n("VICMSMONODIF")));
    } else if (s == "61") {
        v("BASE_CALCULO_ICMS", 0);
        v("VALOR_ICMS_NFE", 0);
        v("QBCMONORET", q);
        v("VICMSMONORET", ar(n("ADREMICMSRET") * n("QBCMONORET")));
    } else if (s == "15") {
        const double mistura = n("PERCENTUAL_INDICE_MISTURA");
        // The retention base divides by 1 - blend: a full blend has none.
        if (mistura >= 100) {
            ui::showMessage(QString::fromUtf8("A alíquota de índice de mistura deve ser menor que 100%. Os "
                                              "valores não foram alterados."),
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        v("BASE_CALCULO_ICMS", arredondar(4, q - q * mistura / 100));
        v("VALOR_ICMS_NFE", ar(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
        v("QBCMONORETEN", ar(mistura / 100 * (n("BASE_CALCULO_ICMS") / (1 - mistura / 100))));
        v("VICMSMONORETEN", ar(n("ADREMICMSRETEN") * n("QBCMONORETEN")));
        const double destino = n("PERCENTUAL_DESTINO");
        const QString anp = QString::number(qint64(n("CODIGO_PRODUTO_ANP")));
        if (destino > 0 && (anp == "420102004" || anp == "420102005" || anp == "420105001"))
            v("VICMSMONORETEN", ar(n("VICMSMONORETEN") * destino / (destino > 2 ? 100 : 1)));
    }
}

void TF_NotasFiscaisDevolucaoItensDetalhe::btnCalculoDifalClick() {
    if (n("DIFAL_VALOR_ICMS_INICIO") > 0 || n("DIFAL_VALOR_ICMS_DESTINO") > 0 ||
        n("DIFAL_VALOR_COMBATE_POBREZA") > 0) {
        if (ui::ask(
                QString::fromUtf8("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                ui::Buttons::YesNo, ui::mrNone, QString()) == ui::mrYes)
            CalcularDIFAL();
    } else {
        CalcularDIFAL();
    }
    if (liminarExcluirIcmsBasePis(detalhe_.notaSaida().fieldByName("CODIGO_FORNECEDOR").asFloat()) == 1 &&
        n("VALOR_ICMS_DESTACADO_NFE") > 0)
        verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), Painel->t("SITUACAO_TRIBUTARIA_PIS"));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::CalcularDIFAL() {
    db::Query& nt = detalhe_.notaSaida();
    QString forma = item().fieldByName("FORMA_CALCULO_DIFAL").value().toString();
    if (forma.isEmpty())
        forma = buscarFormaCalculoDifal(
            item().fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value().toString(),
            nt.fieldByName("UF_CLIENTE_FORNECEDOR").value().toString(),
            nt.fieldByName("UF_EMPRESA").value().toString(), nt.fieldByName("CODIGO_FORNECEDOR").asFloat(),
            n("CODIGO_MATERIAL"), nt.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asFloat(),
            nt.fieldByName("NATUREZA_ESTABELECIMENTO").asFloat(), nt.fieldByName("ENQUADRAMENTO").asFloat(),
            n("ID_CLASSIFICACAO_FISCAL"), n("CODIGO_NATUREZA_OPERACAO"),
            nt.fieldByName("DATA_ENTRADA").asDateTime().date());
    // The method found is kept on the item whatever the calculation does after it, unless it is refused.
    bool gravaForma = true;
    auto calcula = [&] {
        auto ar = [this](double x) { return arredondar(2, x); };
        const double T = n("DIFAL_ALIQUOTA_ICMS_DESTINO"), I = n("DIFAL_ALIQUOTA_INTERESTADUAL"),
                     R = n("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
        const double F0 = n("DIFAL_PERCENTUAL_POBREZA"), B = n("BASE_CALCULO_ICMS");
        double d = (T + (F0 > 0 ? F0 : 0)) / 100;
        if (d >= 1 && T < 100) d = T / 100;
        // The double base grosses up by 1 / (1 - rate): refused before anything is written when no base results.
        if (forma != "U" && (R > 0 || F0 > 0) && d >= 1 && I > 0 && n("VALOR_MERCADORIA") > 0) {
            gravaForma = false;
            ui::showMessage(QString::fromUtf8("A alíquota de ICMS interna do destino deve ser menor que 100%. Os "
                                              "valores não foram alterados."),
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        if (item().fieldByName("DIFAL_PERCENTUAL_PARTILHA").isNull() || n("DIFAL_PERCENTUAL_PARTILHA") <= 0)
            v("DIFAL_PERCENTUAL_PARTILHA", 100);
        if (item().fieldByName("DIFAL_PERCENTUAL_POBREZA").isNull() || F0 <= 0) v("DIFAL_PERCENTUAL_POBREZA", 0);
        const double P = n("DIFAL_PERCENTUAL_PARTILHA"), F = n("DIFAL_PERCENTUAL_POBREZA");
        if (T <= 0 || I <= 0 || P <= 0) {
            for (const char* c :
                 {"DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
                v(c, 0);
            return;
        }
        if (n("VALOR_MERCADORIA") <= 0) return;
        const double dif = calcularDiferencialAliquota(T, I);
        const double base0 = calcularBaseDifal(forma, B, dif, I, T, 0, 0);
        double valor = calcularValorDifal(forma, B, dif, I, T, base0);
        const double o = ar(B * I / 100);
        if (forma == "U") {
            v("DIFAL_BASE_ICMS_DESTINO", base0);
            if (R > 0) {
                const double r = ar(base0 - base0 * R / 100);
                valor = ar(T / 100 * r) - o;
            }
            v("DIFAL_VALOR_ICMS_DESTINO", ar(P / 100 * valor));
            v("DIFAL_VALOR_ICMS_INICIO", ar((100 - P) / 100 * valor));
            v("DIFAL_VALOR_COMBATE_POBREZA", F > 0 ? ar(F / 100 * n("DIFAL_BASE_ICMS_DESTINO")) : 0);
            return;
        }
        if (R <= 0 && F <= 0) {
            v("DIFAL_BASE_ICMS_DESTINO", base0);
        } else {
            double r = ar(B - o);
            if (R > 0) r = ar(r - r * R / 100);
            v("DIFAL_BASE_ICMS_DESTINO", ar(r / (1 - d)));
            valor = ar(n("DIFAL_BASE_ICMS_DESTINO") * d) - o;
        }
        v("DIFAL_VALOR_COMBATE_POBREZA", F > 0 ? ar(F / 100 * B) : 0);
        const double fcp = n("DIFAL_VALOR_COMBATE_POBREZA");
        v("DIFAL_VALOR_ICMS_DESTINO", ar(P * (valor - fcp) / 100));
        v("DIFAL_VALOR_ICMS_INICIO", ar((valor - fcp) - n("DIFAL_VALOR_ICMS_DESTINO")));
    };
    try {
        calcula();
    } catch (...) {
        if (gravaForma) {
            try {
                v("FORMA_CALCULO_DIFAL", forma);
            } catch (...) {
            }
        }
        throw;
    }
    v("FORMA_CALCULO_DIFAL", forma);
}

// --- Returned IPI and CFOP
// --------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::ipiDevolvidoExit() {
    const double ipi = n("VALOR_IPI_DEVOLVIDO");
    if (ipi != 0) {
        if (ipi > 0 && n("PERC_MERCADORIA_DEVOLVIDA") == 0) calcularPercentualDevolvido();
    } else if (n("PERC_MERCADORIA_DEVOLVIDA") > 0) {
        v("PERC_MERCADORIA_DEVOLVIDA", 0);
    }
}

void TF_NotasFiscaisDevolucaoItensDetalhe::calcularPercentualDevolvido() {
    const double qe =
        conexao()
            .scalar(
                "SELECT NVL(MAX(I.QUANTIDADE), 0) FROM KORVA_MAT.ITEM_ENTRADA I\n"
                "  JOIN KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.SEQUENCIAL_NOTA_ENTRADA = "
                "I.SEQUENCIAL_NOTA_ENTRADA\n"
                " WHERE I.CODIGO_MATERIAL = :M AND E.ID_ENTRADA_NOTA_DEVOLUCAO = :E AND ROWNUM = 1",
                {{"M", n("CODIGO_MATERIAL")}, {"E", n("ID_ENTRADA_NOTA_DEVOLUCAO")}})
            .toDouble();
    if (qe > 0 && n("QUANTIDADE_DIGITADA") > 0 && n("VALOR_IPI_DEVOLVIDO") > 0)
        v("PERC_MERCADORIA_DEVOLVIDA", arredondar(2, n("QUANTIDADE_DIGITADA") / qe * 100));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEditCfopExit() {
    // A CFOP cleared still re-evaluates the DIFAL tab: it may no longer apply.
    if (!emEdicao() || DBEditCfop->text().trimmed().isEmpty()) {
        Painel->habilitarDIFAL();
        return;
    }
    reavaliaDifalDepois(*Painel, [&] {
        const NaturezaSaida nat =
            validaNaturezaSaida(detalhe_, DBEditCfop, item().fieldByName("CODIGO_NATUREZA_DEVOLUCAO").value(),
                                n("SEQUENCIAL_NOTA_SAIDA"));
        v("DESCRICAO_NATUREZA_OPERACAO", nat.nome);
        Painel->configurarDief(nat.operacao, nat.tipo, n("VALOR_ICMS_ST"));
    });
}
