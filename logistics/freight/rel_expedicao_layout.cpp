// The loading report's bands and its plain-text listing for the dot-matrix printer.
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "logistics/freight/rel_expedicao.h"
#include "platform/db/query.h"
#include "platform/report/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

constexpr double kPx = 25.4 / 96;  // the layout's sizes are screen pixels
const char* const kCredito = "Korva ERP - Gestão Vendas";

report::Element& rotulo(report::Band& b, const QString& nome, double x, double y, double w, const QString& texto,
                        bool negrito = false) {
    report::Element& e = b.addLabel(nome, x, y, w, 4.5, texto);
    e.font.sizePt = 8;
    e.font.bold = negrito;
    return e;
}

report::Element& campo(report::Band& b, const QString& nome, double x, double y, double w, const QString& field,
                       const QString& formato = {}) {
    report::Element& e = b.addDBText(nome, x, y, w, 4.5, field, formato);
    e.font.sizePt = 8;
    return e;
}

bool semInvoice(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QString marca(ui::CheckBox* c) { return (c->isChecked() ? "[X] " : "[  ] ") + c->text(); }

}  // namespace

void TF_Rel_Expedicao::montaLayout() {
    report::BandReport& r = ppRpt_Romaneio_Carregamento;
    r.pipeline = Relatorio.get();
    r.documentTitle = "Romaneio para Carregamento";
    r.beforePrint = [this](report::BandReport& rep) {
        rep.element("ppLblUsuario").text = "Usuário: " + UsuarioBanco();
        if (!logoCarregado) {
            logoCarregado = true;
            if (auto logo = LogotipoEmpresa()) rep.element("ppImgLogo").image = *logo;
        }
        db::Query q;
        q.setSql("SELECT COUNT(*) FROM KORVA_VEN.LINHA WHERE HABILITA_PEPS IN (1, 2)");
        q.open();
        habilitaPEPS = q.field(0).asFloat();
        const bool preferencias = chkPreferenciasLinha->isChecked();
        for (const char* nome : {"ppLblDias", "ppLblSif", "ppDBDias", "ppDBSif", "ppShpDias", "ppShpSif"})
            rep.element(nome).visible = preferencias;
        rep.element("ppLblNotaDias").visible = preferencias;
        rep.element("ppDBDescricao").width = (preferencias ? 172 : 264) * kPx;
        const bool porPedido = CHK_ImprimirPorPedido->isChecked();
        rep.element("ppLblObsPedido").visible = porPedido;
        rep.element("ppDBObsPedido").visible = porPedido;
        rep.element("ppLblPeriodo").text = MovrenDateTimeEdit1->text() + " a " + MovrenDateTimeEdit2->text();
        rep.element("ppLblEmpresa").text = empresaMostrada();
        int i = 0;
        for (ui::CheckBox* c : {CheckBox1, CheckBox2, cbxResumoLinha, chkOrdenarResumo, chkPreferenciasLinha, CHK_ImprimirPorPedido})
            rep.element("ppOpcao" + QString::number(++i)).text = marca(c);
    };

    report::Band& cab = r.pageHeader();
    cab.height = 30;
    cab.addImage("ppImgLogo", 10, 2, 30, 14);
    rotulo(cab, "ppLblTitulo", 45, 2, 50, "Expedição - Romaneio:", true).font.sizePt = 12;
    campo(cab, "ppDBRomaneioTitulo", 100, 2, 30, "SEQUENCIAL_ROMANEIO").font.sizePt = 12;
    rotulo(cab, "ppLblEmpresaTitulo", 45, 9, 15, "Empresa:", true);
    rotulo(cab, "ppLblEmpresa", 60, 9, 100, {});
    rotulo(cab, "ppLblCodigo", 180, 2, 20, "VEN082");
    rotulo(cab, "ppLblDataTitulo", 165, 9, 10, "Data:", true);
    rotulo(cab, "ppLblPeriodo", 175, 9, 30, {});
    for (int i = 1; i <= 6; ++i) rotulo(cab, "ppOpcao" + QString::number(i), 10 + ((i - 1) % 3) * 65, 17 + ((i - 1) / 3) * 5, 64, {});
    cab.addLine("ppLinhaCab", 10, 28, 190);

    report::Group& gRom = r.addGroup("ppGrpRomaneio", "SEQUENCIAL_ROMANEIO");
    gRom.newPage = true;
    gRom.header.height = 0;
    gRom.header.beforePrint = [this](report::Band& b) {
        // First-in-first-out summaries are decided per load: no box picked yet for this load's orders.
        db::Query q;
        q.setSql("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
                 "  JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                 "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :R");
        q.paramByName("R").setValue(b.report()->value("SEQUENCIAL_ROMANEIO"));
        q.open();
        pedidoExpedido = q.field(0).asFloat();
    };
    report::Band& fRom = gRom.footer;
    fRom.height = 6;
    rotulo(fRom, "ppLblNotaDias", 10, 1, 60, "*Dias Máximo Produção");
    report::BandReport& abate = fRom.addSubReport("ppSubAbate");
    abate.pipeline = pResumoAbate.get();
    abate.printIfEmpty = false;
    abate.beforePrint = [this](report::BandReport& s) {
        s.visible = ValorConfiguracao("codigo_pais_empresa").toInt() == 5860;
        if (!s.visible) return;
        Q_ResumoAbate->close();
        Q_ResumoAbate->paramByName("SEQ_ROMANEIO").setValue(ppRpt_Romaneio_Carregamento.value("SEQUENCIAL_ROMANEIO"));
        Q_ResumoAbate->open();
    };
    abate.title().height = 6;
    int col = 0;
    for (const char* t : {"Fecha Prod.", "Lote", "Fecha Faena", "Origem"}) {
        rotulo(abate.title(), QString("ppAbate%1").arg(col + 1), 10 + col * 40, 1, 38, t, true);
        ++col;
    }
    abate.detail().height = 5;
    campo(abate.detail(), "ppAbateProducao", 10, 0.5, 38, "DATA_PRODUCAO", "dd/mm/yyyy");
    campo(abate.detail(), "ppAbateLote", 50, 0.5, 38, "NUMERO_LOTE");
    campo(abate.detail(), "ppAbateData", 90, 0.5, 38, "DATA_ABATE", "dd/mm/yyyy");
    campo(abate.detail(), "ppAbateOrigem", 130, 0.5, 60, "ORIGEM");
    abate.summary().height = 6;
    rotulo(abate.summary(), "ppAbateDesde", 10, 1, 45, "Fecha vencimiento desde:.");
    campo(abate.summary(), "ppAbateValIni", 55, 1, 25, "DATA_VALIDADE_INICIAL");
    rotulo(abate.summary(), "ppAbateAte", 85, 1, 15, "hasta:");
    campo(abate.summary(), "ppAbateValFim", 100, 1, 25, "DATA_VALIDADE_FINAL");

    report::Group& gLocal = r.addGroup("ppGrpLocal", "LOCAL_EMBARQUE");
    gLocal.newPage = true;
    report::Band& hl = gLocal.header;
    hl.height = 52;
    rotulo(hl, "ppLblRomaneio", 10, 1, 20, "Romaneio:", true);
    campo(hl, "ppDBRomaneio", 30, 1, 25, "SEQUENCIAL_ROMANEIO");
    rotulo(hl, "ppLblAgente", 60, 1, 15, "Agente:", true);
    campo(hl, "ppDBAgente", 75, 1, 63, "AGENTE");
    rotulo(hl, "ppLblData", 10, 6, 20, "Data:", true);
    campo(hl, "ppDBData", 30, 6, 25, "DATA", "dd/mm/yyyy");
    rotulo(hl, "ppLblPedidos", 60, 6, 15, "Pedidos:", true);
    campo(hl, "ppDBPedidos", 75, 6, 15, "PEDIDO");
    rotulo(hl, "ppLblCidadeAgente", 95, 6, 15, "Cidade:", true);
    campo(hl, "ppDBCidadeAgente", 110, 6, 50, "CIDADE_AGENTE");
    rotulo(hl, "ppLblUfAgente", 165, 6, 10, "UF:", true);
    campo(hl, "ppDBUfAgente", 175, 6, 10, "UF_AGENTE");
    rotulo(hl, "ppLblInvoice", 10, 11, 20, "Invoice:", true);
    campo(hl, "ppDBInvoice", 30, 11, 30, "NUMERO_INVOICE");
    rotulo(hl, "ppLblOrdemVenda", 65, 11, 25, "Ordem Venda:", true);
    campo(hl, "ppDBOrdemVenda", 90, 11, 25, "ID_ORDEM_VENDA");
    rotulo(hl, "ppLblContainer", 120, 11, 20, "Container:", true);
    campo(hl, "ppDBContainer", 140, 11, 40, "NUMERO_CONTAINER");
    rotulo(hl, "ppLblPlaca", 140, 1, 15, "Placa:", true);
    campo(hl, "ppDBPlaca", 155, 1, 20, "PLACA_VEICULO");
    campo(hl, "ppDBUfPlaca", 177, 1, 10, "UF_PLACA");
    rotulo(hl, "ppLblObservacao", 10, 119 * kPx, 25, "Observação:", true);
    report::Element& obs = hl.addDBMemo("ppDBObservacoes", 35, 119 * kPx, 165, 4.5, "OBSERVACOES");
    obs.font.sizePt = 8;
    rotulo(hl, "ppLblLocal", 10, 40, 80, {}, true);
    campo(hl, "ppDBLocalDef", 10, 40, 80, "LOCAL_EMBARQUE_DEF").font.bold = true;
    for (auto [nome, x, w, t] : {std::tuple{"ppLblProduto", 10.0, 18.0, "Produto"}, {"ppLblDescricao", 28.0, 60.0, "Descrição"},
                                 {"ppLblQtde", 100.0, 20.0, "Qtde."}, {"ppLblUnd", 122.0, 10.0, "Und"},
                                 {"ppLblEmbarque", 133.0, 20.0, "Embarque"}, {"ppLblDias", 155.0, 12.0, "Dias*"},
                                 {"ppLblSif", 168.0, 32.0, "SIF ñ Permitidos"}}) {
        rotulo(hl, nome, x, 46, w, t, true);
    }
    hl.addShape("ppShpDias", 154, 45, 13, 6);
    hl.addShape("ppShpSif", 167, 45, 33, 6);
    hl.beforePrint = [](report::Band& b) {
        const bool sem = semInvoice(b.report()->value("NUMERO_INVOICE"));
        for (const char* n : {"ppLblInvoice", "ppDBInvoice", "ppLblOrdemVenda", "ppDBOrdemVenda", "ppLblContainer", "ppDBContainer"})
            b.element(n).visible = !sem;
        const double topo = (sem ? 68 : 119) * kPx;
        b.element("ppLblObservacao").top = topo;
        b.element("ppDBObservacoes").top = (sem ? 66 : 119) * kPx;
    };

    report::Group& gEmb = r.addGroup("ppGrpEmbalagem", "TIPO_EMBALAGEM");
    gEmb.newPage = true;
    gEmb.header.height = 7;
    rotulo(gEmb.header, "ppLblTipoEmbalagem", 10, 1, 30, "Tipo Embalagem:", true);
    campo(gEmb.header, "ppDBTipoEmbalagem", 40, 1, 60, "TIPO_EMBALAGEM");
    montaResumos(gEmb.footer);

    report::Group& gPed = r.addGroup("ppGrpPedido", "SEQUENCIAL_PEDIDO");
    report::Band& hp = gPed.header;
    hp.height = 12;
    rotulo(hp, "ppLblOrdem", 10, 1, 35, "Ordem Carregamento:", true);
    campo(hp, "ppDBOrdem", 45, 1, 30, "DESCRICAO_ORDEM_CARREGAMENTO");
    rotulo(hp, "ppLblCliente", 78, 1, 15, "Cliente:", true);
    campo(hp, "ppDBCliente", 93, 1, 107, "NOME_FANTASIA_CLIENTE");
    rotulo(hp, "ppLblCidade", 10, 6, 15, "Cidade:", true);
    campo(hp, "ppDBCidade", 25, 6, 50, "CIDADE");
    rotulo(hp, "ppLblPedido", 78, 6, 15, "Pedido:", true);
    campo(hp, "ppDBPedido", 93, 6, 25, "SEQUENCIAL_PEDIDO");
    rotulo(hp, "ppLblNota", 120, 6, 22, "Nota Fiscal:", true);
    campo(hp, "ppDBNota", 142, 6, 25, "MAIOR_NOTA");
    rotulo(hp, "ppLblObsPedido", 10, 11, 10, "Obs:", true);
    hp.addDBMemo("ppDBObsPedido", 20, 11, 180, 4.5, "OBS_PEDIDO").font.sizePt = 8;
    hp.beforePrint = [this](report::Band& b) {
        b.element("ppLblNota").visible = b.element("ppDBNota").visible =
            b.report()->value("MAIOR_NOTA").toDouble() > 0;
        const bool obs = CHK_ImprimirPorPedido->isChecked() && !b.report()->value("OBS_PEDIDO").toString().trimmed().isEmpty();
        b.element("ppLblObsPedido").visible = b.element("ppDBObsPedido").visible = obs;
        b.height = obs ? 16 : 11;
    };
    gPed.footer.height = 2;
    gPed.footer.addLine("ppLinhaPedido", 10, 1, 190);

    report::Band& d = r.detail();
    d.height = 5;
    campo(d, "ppDBProduto", 10, 0.5, 18, "CODIGO_PRODUTO");
    campo(d, "ppDBDescricao", 28, 0.5, 264 * kPx, "DESCRICAO_PRODUTO");
    campo(d, "ppDBQtde", 100, 0.5, 20, "QUANTIDADE_EXIBIR", "#,0.###;-#,0.###").align = report::Align::Right;
    campo(d, "ppDBUnd", 122, 0.5, 10, "CODIGO_UNIDADE_MEDIDA");
    campo(d, "ppDBEmbarque", 133, 0.5, 20, "TIPO_EMBARQUE");
    campo(d, "ppDBDias", 155, 0.5, 12, "LIMITE_DATA_PRODUCAO");
    report::Element& sif = d.addDBMemo("ppDBSif", 168, 0.5, 32, 4.5, "SIF_BLOQUEADO");
    sif.font.sizePt = 8;
    sif.stretch = true;
    sif.wordWrap = true;
    campo(d, "ppDBCampanha", 28, 0.5, 0.1, "ID_CAMPANHA_FIFO");
    d.beforePrint = [](report::Band& b) {
        // The campaign text takes a line of its own under the item when there is one.
        const bool campanha = !b.report()->value("ID_CAMPANHA_FIFO").toString().isEmpty();
        report::Element& e = b.element("ppDBCampanha");
        e.top = 5;
        e.width = campanha ? 120 : 0.1;
        e.visible = campanha;
        b.height = campanha ? 10 : 5;
    };

    report::Band& rod = r.pageFooter();
    rod.height = 9;
    rod.addLine("ppLinhaRodape", 10, 0.5, 190);
    rotulo(rod, "ppLblCredito", 10, 2, 60, kCredito);
    rotulo(rod, "ppLblUsuario", 75, 2, 50, {});
    rotulo(rod, "ppLblDataRodape", 130, 2, 10, "Data:");
    rod.addSysData("ppSysData", 140, 2, 30, 4.5, report::SysVar::DateTime).displayFormat = "dd/mm/yyyy hh:nn";
    rod.element("ppSysData").font.sizePt = 8;
    rotulo(rod, "ppLblPagina", 172, 2, 12, "Página:");
    rod.addSysData("ppSysPagina", 185, 2, 15, 4.5, report::SysVar::PageNumber).font.sizePt = 8;
}

void TF_Rel_Expedicao::montaResumos(report::Band& rodape) {
    rodape.height = 0.5;
    rodape.beforePrint = [this](report::Band& b) {
        report::BandReport& rep = *b.report();
        const bool peps = habilitaPEPS >= 1 && pedidoExpedido == 0;
        db::Query* q = peps ? Q_ResumoDataProducao : Q_ResumoLocalEmbarque;
        q->close();
        q->paramByName("LOCAL_EMBARQUE").setValue(rep.value("LOCAL_EMBARQUE"));
        q->paramByName("TIPO_EMBALAGEM").setValue(rep.value("TIPO_EMBALAGEM"));
        q->paramByName("SEQUENCIAL_ROMANEIO").setValue(rep.value("SEQUENCIAL_ROMANEIO"));
        q->paramByName("ORDENAR_CODIGO").setValue(chkOrdenarResumo->isChecked() ? 1 : 0);
        q->open();
        b.subReports()[0]->visible = peps;
        b.subReports()[1]->visible = !peps;
        report::BandReport& data = *b.subReports()[0];
        const bool validade = rep.value("HABILITA_PEPS").toInt() == 2;
        data.element("ppLblDataResumo").text = validade ? "Data Validade" : "Data Produção";
        data.element("ppDBDataResumo").field = validade ? "DATA_VALIDADE" : "DATA_PRODUCAO";
        for (auto& sub : b.subReports()) {
            const bool sem = semInvoice(rep.value("NUMERO_INVOICE"));
            for (const char* n : {"InvoiceTit", "Invoice", "OrdemTit", "Ordem", "ContainerTit", "Container"})
                sub->element(sub->name() + n).visible = !sem;
            sub->element(sub->name() + "Obs").top = sem ? 33 * kPx : 53 * kPx;
            sub->element(sub->name() + "Obs").text = rep.value("OBSERVACOES").toString();
            sub->element(sub->name() + "Invoice").text = rep.value("NUMERO_INVOICE").toString();
            sub->element(sub->name() + "Ordem").text = rep.value("ID_ORDEM_VENDA").toString();
            sub->element(sub->name() + "Container").text = rep.value("NUMERO_CONTAINER").toString();
            sub->element(sub->name() + "Obs").visible = !CHK_ImprimirPorPedido->isChecked();
        }
    };
    auto fechamento = [](report::BandReport& s, const QString& p) {
        report::Band& f = s.summary();
        f.height = 22;
        rotulo(f, p + "TotalTit", 10, 1, 45, "Total - Tipo Embalagem:", true);
        rotulo(f, p + "InvoiceTit", 10, 6, 20, "Invoice:", true);
        rotulo(f, p + "Invoice", 30, 6, 30, {});
        rotulo(f, p + "OrdemTit", 65, 6, 25, "Ordem Venda:", true);
        rotulo(f, p + "Ordem", 90, 6, 25, {});
        rotulo(f, p + "ContainerTit", 120, 6, 20, "Container:", true);
        rotulo(f, p + "Container", 140, 6, 40, {});
        report::Element& m = f.addMemo(p + "Obs", 10, 53 * kPx, 190, 4.5, {});
        m.font.sizePt = 8;
        m.stretch = true;
        m.wordWrap = true;
        return &f;
    };

    // Per production (or validity) date, for first-in-first-out lines without picked boxes.
    report::BandReport& data = rodape.addSubReport("ppSubDataProducao");
    data.pipeline = pResumoData.get();
    data.title().height = 7;
    rotulo(data.title(), "ppTituloData", 10, 1, 120, "Resumo por Produto - Tipo Embalagem", true).font.sizePt = 10;
    report::Group& gc = data.addGroup("ppGrpConservacao", "TIPO_CONSERVACAO");
    gc.header.height = 5;
    rotulo(gc.header, "ppLblConservacao", 10, 0.5, 35, "Tipo Conservação:", true);
    campo(gc.header, "ppDBConservacao", 45, 0.5, 80, "TIPO_CONSERVACAO");
    report::Group& gt = data.addGroup("ppGrpTipoData", "TIPO_RESUMO");
    gt.header.height = 10;
    campo(gt.header, "ppDBTipoData", 10, 0.5, 40, "TIPO_RESUMO").font.bold = true;
    int i = 0;
    for (auto [x, t] : {std::pair{30.0, "Descrição"}, {10.0, "Produto"}, {100.0, "Quantidade (Un)"}, {125.0, "Total (Kg)"}})
        rotulo(gt.header, QString("ppLblData%1").arg(++i), x, 5, 25, t, true);
    rotulo(gt.header, "ppLblDataResumo", 150, 5, 30, "Data Produção", true);
    gt.footer.height = 6;
    rotulo(gt.footer, "ppLblTotalGeral", 30, 1, 30, "Total Geral:", true);
    gt.footer.addSum("ppSumTipoCaixas", 100, 1, 24, 4.5, "TOTAL_CAIXAS", "#,0.##;-#,0.##").resetGroup = "ppGrpTipoData";
    gt.footer.addSum("ppSumTipoPeso", 125, 1, 24, 4.5, "PESO_DATA_PRODUCAO", "#,0.000;-#,0.000").resetGroup = "ppGrpTipoData";
    report::Group& gp = data.addGroup("ppGrpProdutoData", "CODIGO_PRODUTO");
    gp.footer.height = 5;
    rotulo(gp.footer, "ppLblTotalProduto", 30, 0.5, 20, "Total:", true);
    gp.footer.addSum("ppSumProdCaixas", 100, 0.5, 24, 4.5, "TOTAL_CAIXAS", "#,0.##;-#,0.##").resetGroup = "ppGrpProdutoData";
    gp.footer.addSum("ppSumProdPeso", 125, 0.5, 24, 4.5, "PESO_DATA_PRODUCAO", "#,0.000;-#,0.000").resetGroup = "ppGrpProdutoData";
    data.detail().height = 5;
    campo(data.detail(), "ppDBDataCodigo", 10, 0.5, 18, "CODIGO_PRODUTO");
    campo(data.detail(), "ppDBDataDescricao", 30, 0.5, 68, "DESCRICAO_PRODUTO");
    campo(data.detail(), "ppDBDataCaixas", 100, 0.5, 24, "TOTAL_CAIXAS", "#,0.##;-#,0.##").align = report::Align::Right;
    campo(data.detail(), "ppDBDataPeso", 125, 0.5, 24, "PESO_DATA_PRODUCAO", "#,0.000;-#,0.000").align = report::Align::Right;
    campo(data.detail(), "ppDBDataResumo", 150, 0.5, 22, "DATA_PRODUCAO", "dd/mm/yyyy");
    campo(data.detail(), "ppDBDataValidade", 175, 0.5, 22, "DATA_VALIDADE", "dd/mm/yyyy");
    report::Band* fd = fechamento(data, "ppSubDataProducao");
    fd->addSum("ppSumDataCaixas", 100, 1, 24, 4.5, "TOTAL_CAIXAS", "#,0.##;-#,0.##");
    fd->addSum("ppSumDataPeso", 125, 1, 24, 4.5, "PESO_DATA_PRODUCAO", "#,0.000;-#,0.000");

    // The place's products.
    report::BandReport& local = rodape.addSubReport("ppSubLocal");
    local.pipeline = pResumoLocal.get();
    local.title().height = 7;
    rotulo(local.title(), "ppTituloLocal", 10, 1, 120, "Resumo por Produto - Tipo Embalagem", true).font.sizePt = 10;
    report::Group& gl = local.addGroup("ppGrpTipoLocal", "TIPO_RESUMO");
    gl.header.height = 10;
    campo(gl.header, "ppDBTipoLocal", 10, 0.5, 40, "TIPO_RESUMO").font.bold = true;
    int j = 0;
    for (auto [x, t] : {std::pair{30.0, "Descrição"}, {10.0, "Produto"}, {100.0, "Total (Unidades)"}, {125.0, "Total (Quilos)"}})
        rotulo(gl.header, QString("ppLblLocal%1").arg(++j), x, 5, 25, t, true);
    gl.footer.height = 6;
    rotulo(gl.footer, "ppLblTotalLocal", 30, 1, 20, "Total:", true);
    campo(gl.footer, "ppDBQtdeAcumulada", 100, 1, 24, "QUANTIDADE_ACUMULADA", "#,0.##;-#,0.##").align = report::Align::Right;
    campo(gl.footer, "ppDBPesoAcumulado", 125, 1, 24, "PESO_ACUMULADO", "#,0.000;-#,0.000").align = report::Align::Right;
    local.detail().height = 5;
    campo(local.detail(), "ppDBLocalCodigo", 10, 0.5, 18, "CODIGO_PRODUTO");
    campo(local.detail(), "ppDBLocalDescricao", 30, 0.5, 68, "DESCRICAO_PRODUTO");
    campo(local.detail(), "ppDBLocalQtde", 100, 0.5, 24, "QUANTIDADE", "#,0.##;-#,0.##").align = report::Align::Right;
    campo(local.detail(), "ppDBLocalPeso", 125, 0.5, 24, "PESO", "#,0.000;-#,0.000").align = report::Align::Right;
    report::Band* fl = fechamento(local, "ppSubLocal");
    fl->addSum("ppSumLocalQtde", 100, 1, 24, 4.5, "QUANTIDADE", "#,0.##;-#,0.##");
    fl->addSum("ppSumLocalPeso", 125, 1, 24, 4.5, "PESO", "#,0.000;-#,0.000");
}

// ---------------------------------------------------------------------------------------------------
// Dot-matrix listing: the rows in the report's order; per selected load its header, its items, one
// summary per shipping place and one footer per page.

void TF_Rel_Expedicao::cabecalhoMatricial() {
    db::Query& q = *Q_Relatorio;
    using report::Style;
    linha_ = 3;
    RDprint1.ImpF(linha_, 25, "Expedição - Romaneio: " + q.fieldByName("SEQUENCIAL_ROMANEIO").asString(), Style::expandido);
    auto linha = [&](const QString& t) { RDprint1.Imp(++linha_, 2, t); };
    linha("Empresa: " + empresaMostrada());
    linha("Romaneio: " + q.fieldByName("SEQUENCIAL_ROMANEIO").asString());
    linha("Agente: " + q.fieldByName("AGENTE").asString().left(36));
    RDprint1.Imp(linha_, 40, "Cidade: " + q.fieldByName("CIDADE_AGENTE").asString().left(20));
    RDprint1.Imp(linha_, 70, "UF: " + q.fieldByName("UF_AGENTE").asString());
    linha("Data: " + q.fieldByName("DATA").asDateTime().date().toString("dd/MM/yyyy"));
    linha("Pedido: " + q.fieldByName("PEDIDO").asString());
    if (!q.fieldByName("NUMERO_INVOICE").isNull()) {
        linha("Invoice: " + q.fieldByName("NUMERO_INVOICE").asString());
        linha("Ordem Venda: " + q.fieldByName("ID_ORDEM_VENDA").asString());
        linha("Container: " + q.fieldByName("NUMERO_CONTAINER").asString());
    }
    linha("Observação: " + TextoEmUmaLinha(q.fieldByName("OBSERVACOES").asString()).left(60));
    RDprint1.ImpF(++linha_, 2, "Local Embarque : " + q.fieldByName("LOCAL_EMBARQUE").asString(), Style::comp12);
    linha_ += 2;
}

void TF_Rel_Expedicao::titulosMatricial() {
    using report::Style;
    RDprint1.ImpF(linha_, 2, "Carrg.", Style::comp12);
    RDprint1.ImpF(linha_, 10, "Cliente Nome Fantasia", Style::comp12);
    RDprint1.ImpF(linha_, 32, "Produto", Style::comp12);
    RDprint1.ImpF(linha_, 65, "QTDE", Style::comp12);
    RDprint1.ImpF(linha_, 70, "Unid.", Style::comp12);
    ++linha_;
}

void TF_Rel_Expedicao::rodapeMatricial() {
    ++pagina_;
    RDprint1.ImpF(63, 2, kCredito, report::Style::comp12);
    RDprint1.Imp(63, 74, "Pag: " + QString::number(pagina_));
}

void TF_Rel_Expedicao::quebraSeCheia() {
    if (linha_ <= 60) return;
    rodapeMatricial();
    RDprint1.Novapagina();
    cabecalhoMatricial();
    titulosMatricial();
}

void TF_Rel_Expedicao::resumoMatricial(const QVariant& romaneio, const QVariant& local) {
    using report::Style;
    db::Query& r = *Q_ResumoLocalEmbarque;
    r.close();
    r.paramByName("LOCAL_EMBARQUE").setValue(local);
    r.paramByName("TIPO_EMBALAGEM").setValue(QString());
    r.paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    r.paramByName("ORDENAR_CODIGO").setValue(chkOrdenarResumo->isChecked() ? 1 : 0);
    r.open();
    quebraSeCheia();
    RDprint1.Imp(linha_++, 2, "Resumo por Produto - Local Embarque " + local.toString());
    QString tipo;
    QVariant qtde, peso;
    auto totais = [&] {
        quebraSeCheia();
        RDprint1.ImpF(linha_, 63, AlinhaDireita(report::displayText(qtde, "#,##0.00"), 8), Style::comp17);
        RDprint1.ImpF(linha_++, 74, AlinhaDireita(report::displayText(peso, "0.000"), 10), Style::comp17);
    };
    for (r.first(); !r.eof(); r.next()) {
        if (r.fieldByName("TIPO_RESUMO").asString() != tipo) {
            if (!tipo.isEmpty()) totais();
            tipo = r.fieldByName("TIPO_RESUMO").asString();
            quebraSeCheia();
            RDprint1.ImpF(linha_, 5, "Produto", Style::comp12);
            RDprint1.ImpF(linha_, 56, "Total(Unidades)", Style::comp12);
            RDprint1.ImpF(linha_++, 70, "Total(Quilos)", Style::comp12);
        }
        quebraSeCheia();
        RDprint1.ImpF(linha_, 2, tipo, Style::comp12);
        RDprint1.ImpF(linha_, 8, report::displayText(r.fieldByName("CODIGO_PRODUTO").value(), "0000"), Style::comp17);
        RDprint1.ImpF(linha_, 13, r.fieldByName("DESCRICAO_PRODUTO").asString().left(40), Style::comp12);
        RDprint1.ImpF(linha_, 63, AlinhaDireita(report::displayText(r.fieldByName("QUANTIDADE").value(), "#,##0.00"), 8),
                      Style::comp17);
        RDprint1.ImpF(linha_++, 74, AlinhaDireita(report::displayText(r.fieldByName("PESO").value(), "0.000"), 10), Style::comp17);
        qtde = r.fieldByName("QUANTIDADE_ACUMULADA").value();
        peso = r.fieldByName("PESO_ACUMULADO").value();
    }
    if (!tipo.isEmpty()) totais();
}

void TF_Rel_Expedicao::SpeedButton1Click() {
    using report::Style;
    clausula_in.clear();
    LimpaClausulaIn(0);
    if (!Q_Romaneio->active() || DBGrid1->selectedRows().isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !", ui::MessageKind::Information);
        DBGrid1->setFocus();
        ui::silentAbort();
    }
    QList<double> cargas;
    for (const db::Bookmark& b : DBGrid1->selectedRows()) {
        Q_Romaneio->gotoBookmark(b);
        cargas << Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
    }
    listaSelecionados();
    // The listing always reads the rows in the report's order.
    Q_Relatorio->close();
    Q_Relatorio->setSql((TextoSQL.isEmpty() ? sqlRelatorio() : TextoSQL) + "\n" +
                        "Order By Sequencial_Romaneio, \nlocal_embarque, \ntipo_embalagem, \nordem_carregamento,\nsequencial_pedido ");
    Q_Relatorio->open();
    // A job an error cut short is not sent; the error reaches the user.
    RDprint1.Abrir();
    try {
        pagina_ = 0;
        db::Query& q = *Q_Relatorio;
        bool primeira = true;
        for (double carga : cargas) {
            if (!q.locate("SEQUENCIAL_ROMANEIO", carga)) continue;
            if (!primeira) RDprint1.Novapagina();
            primeira = false;
            cabecalhoMatricial();
            titulosMatricial();
            QString cliente;
            while (!q.eof() && q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() == carga) {
                if (linha_ > 60) {
                    quebraSeCheia();
                    cliente.clear();
                }
                const QString esteCliente = q.fieldByName("CODIGO_CLIENTE").asString();
                if (esteCliente != cliente) {
                    // At 17 characters per inch the loading order ("n - FUNDO") fits the 8 columns before the customer.
                    cliente = esteCliente;
                    RDprint1.ImpF(linha_, 2, q.fieldByName("DESCRICAO_ORDEM_CARREGAMENTO").asString().left(13), Style::comp17);
                    RDprint1.ImpF(linha_, 10, q.fieldByName("NOME_FANTASIA_CLIENTE").asString().left(34), Style::comp17);
                }
                RDprint1.ImpF(linha_, 32, q.fieldByName("DESCRICAO_PRODUTO").asString(), Style::comp12);
                RDprint1.ImpF(linha_, 64, AlinhaDireita(report::displayText(q.fieldByName("QUANTIDADE_EXIBIR").value(), "#,##0.00"), 8),
                              Style::comp17);
                RDprint1.ImpF(linha_, 72, q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), Style::comp17);
                RDprint1.ImpF(linha_++, 74, q.fieldByName("TIPO_EMBARQUE").asString(), Style::comp17);
                const QVariant local = q.fieldByName("LOCAL_EMBARQUE").value();
                const db::Bookmark ultima = q.bookmark();
                q.next();
                const bool fimLocal = q.eof() || q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() != carga ||
                                      q.fieldByName("LOCAL_EMBARQUE").value() != local;
                if (fimLocal) {
                    // The summary's page breaks repeat the header of the place just finished.
                    const bool fim = q.eof();
                    const db::Bookmark proxima = fim ? ultima : q.bookmark();
                    q.gotoBookmark(ultima);
                    resumoMatricial(carga, local);
                    q.gotoBookmark(proxima);
                    if (fim) q.next();
                    if (!q.eof() && q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat() == carga) {
                        // A new place of the same load starts on a page of its own.
                        rodapeMatricial();
                        RDprint1.Novapagina();
                        cabecalhoMatricial();
                        titulosMatricial();
                        cliente.clear();
                    }
                }
            }
            rodapeMatricial();
        }
    } catch (...) {
        RDprint1.Descartar();
        throw;
    }
    RDprint1.Fechar();
}
