#include "edoc/control/edoc_cancelamento.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QPainter>
#include <QStyleOption>
#include <stdexcept>

#include "edoc/control/console_edoc.h"
#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "edoc/manager/e_doc.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

std::function<void(QObject*)>& callbackCancelamento() {
    static std::function<void(QObject*)> f;
    return f;
}

[[noreturn]] void recusa(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Warning) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

int numero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The destination order's summary: valid, its load shipped, boxes of other orders of the load, its own boxes.
struct ResumoPedido {
    int total = 0, expedido = 0, expedidoPedido = 0, expedidoPedidoAtual = 0;
};

ResumoPedido resumoPedido(double pedido, const QVariant& empresa) {
    db::Connection& c = db::defaultDatabase()->connection();
    ResumoPedido r;
    r.total = c.scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :P AND P.SITUACAO = 'A' AND P.CODIGO_EMPRESA = :E",
                       {{"P", pedido}, {"E", empresa}})
                  .toInt();
    r.expedido = c.scalar("SELECT MAX(NVL(R.EXPEDIDO, 0)) FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.ROMANEIO R\n"
                          "    ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_PEDIDO = :P",
                          {{"P", pedido}})
                     .toInt();
    r.expedidoPedido =
        c.scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                 "  JOIN KORVA_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                 "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = O.SEQUENCIAL_ROMANEIO\n"
                 " WHERE P.SEQUENCIAL_PEDIDO = :P AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO",
                 {{"P", pedido}})
            .toInt();
    r.expedidoPedidoAtual = TF_ExportacaoProdutosExpedidos::lotesDoPedido(pedido);
    return r;
}

}  // namespace

TCancelamentoEdoc::TCancelamentoEdoc(QWidget* owner, const QString& name, db::Query* selecionadas,
                                     db::Query* parametrosVendas, bool abaRomaneioVisivel)
    : TF_Single_Form5(owner, name), Q_NFeSelecionada(selecionadas), Q_ParametrosVendas(parametrosVendas),
      abaRomaneioVisivel_(abaRomaneioVisivel) {
    setCaption("Cancelamento");
    B_Sair->setCaption("&OK");
    B_Sair->setHint("Confirma os dados");
    B_Sair->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton3 = ToolBar1->adicionaBotao("SpeedButton3", "&Sair", "Fecha a tela");
    SpeedButton3->onClick = [this](QObject* s) { B_SairClick(s); };

    auto painel = [&](const char* nome, const char* rotulo) {
        auto* p = new ui::Panel(this, nome);
        auto* l = new QHBoxLayout(p);
        l->addWidget(new ui::Label(p, QString("lbl") + nome, rotulo));
        corpo->addWidget(p);
        return std::make_pair(p, l);
    };
    auto [pj, lj] = painel("pnlJustificativa", "Justificativa");
    pnlJustificativa = pj;
    MemoJustificativaCancelamento = new ui::Memo(pj, "MemoJustificativaCancelamento");
    lj->addWidget(MemoJustificativaCancelamento);

    auto [pm, lm] = painel("pnlMotivoCancelamento", "Motivo");
    pnlMotivoCancelamento = pm;
    rdbDesistenciaVenda = new QRadioButton("Desistência da Venda", pm);
    ui::initComponent(rdbDesistenciaVenda, "rdbDesistenciaVenda", "TRadioButton");
    rdbNovoFaturamento = new QRadioButton("Novo Faturamento", pm);
    ui::initComponent(rdbNovoFaturamento, "rdbNovoFaturamento", "TRadioButton");
    rdbDesistenciaVenda->setChecked(true);
    QObject::connect(rdbDesistenciaVenda, &QRadioButton::clicked,
                     [this] { ui::guard(rdbDesistenciaVenda, [this] { rdbDesistenciaVendaClick(); }); });
    QObject::connect(rdbNovoFaturamento, &QRadioButton::clicked,
                     [this] { ui::guard(rdbNovoFaturamento, [this] { rdbNovoFaturamentoClick(); }); });
    lm->addWidget(rdbDesistenciaVenda);
    lm->addWidget(rdbNovoFaturamento);

    auto [pr, lr] = painel("pnlRecepcaoFisica", "Recepção Física");
    pnlRecepcaoFisica = pr;
    edtRecepcaoFisica = new ui::Edit(pr, "edtRecepcaoFisica");
    edtRecepcaoFisica->onExit = [this](QObject*) { edtRecepcaoFisicaExit(); };
    edtRecepcaoFisica->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && spBtnPesquisaRecepFisica->isEnabled()) spBtnPesquisaRecepFisica->click();
    };
    spBtnPesquisaRecepFisica = new ui::SpeedButton(pr, "spBtnPesquisaRecepFisica", "...");
    spBtnPesquisaRecepFisica->onClick = [this](QObject*) { spBtnPesquisaRecepFisicaClick(); };
    lr->addWidget(edtRecepcaoFisica);
    lr->addWidget(spBtnPesquisaRecepFisica);

    auto [pd, ld] = painel("pnlPedidoDestino", "Pedido Destino");
    pnlPedidoDestino = pd;
    edtPedidoDestino = new ui::Edit(pd, "edtPedidoDestino");
    edtPedidoDestino->onExit = [this](QObject*) { edtPedidoDestinoExit(); };
    edtPedidoDestino->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && spBtnPesquisaPedidoDestino->isEnabled()) spBtnPesquisaPedidoDestino->click();
    };
    spBtnPesquisaPedidoDestino = new ui::SpeedButton(pd, "spBtnPesquisaPedidoDestino", "...");
    spBtnPesquisaPedidoDestino->onClick = [this](QObject*) { spBtnPesquisaPedidoDestinoClick(); };
    btnTranferenciaExpedicao = new ui::Button(pd, "btnTranferenciaExpedicao", "Transferir Expedição");
    btnTranferenciaExpedicao->setToolTip("Transferir Expedição do Pedido Origem para o Pedido Destino");
    btnTranferenciaExpedicao->onClick = [this](QObject*) { btnTranferenciaExpedicaoClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{edtPedidoDestino, spBtnPesquisaPedidoDestino, btnTranferenciaExpedicao})
        ld->addWidget(w);

    auto [pt, lt] = painel("pnlRealizouTransferencia", "");
    pnlRealizouTransferencia = pt;
    ckbRealizaTransferencia = new ui::CheckBox(pt, "ckbRealizaTransferencia", "Realizou Transferência dos Produtos Expedidos");
    ckbRealizaTransferencia->setEnabled(false);
    lt->addWidget(ckbRealizaTransferencia);

    auto [pl, ll] = painel("pnlDocumentosItensLeitor", " Documentos com Leitor ");
    pnlDocumentosItensLeitor = pl;
    dtsDocumentosComLeitor = new db::DataSource(Q_NFeSelecionada);
    dtsDocumentosComLeitor->onDataChange = [this](db::DataSource&, db::Field*) {
        if (rdbDesistenciaVenda->isChecked() && isVisible()) ValidarRecepcaoFisica();
    };
    cxGrid2 = new ui::DBGrid(pl, "cxGrid2");
    cxGrid2->setDataSource(dtsDocumentosComLeitor);
    cxGrid2->addColumn("NUMERO_DOCUMENTO", "Documento");
    cxGrid2->addColumn("ID_RECEPCAO_PRODUTO", "Recepção Física");
    cxGrid2->addColumn("SEQUENCIAL_PEDIDO_DESTINO", "Pedido Destino");
    cxGrid2->addColumn("FINALIZADA_TRANFERENCIA_PEDIDO", "Transferência Expedição");
    cxGrid2->addColumn("BOTAO_TRANFERENCIA_PEDIDO", "");
    cxGrid2->setColumnReadOnly(0, true);
    cxGrid2->setColumnReadOnly(3, true);
    cxGrid2->setColumnReadOnly(4, true);
    cxGrid2->column(3).checkBox = true;
    cxGrid2->setColumnWidth(4, 24);
    // The transfer column always shows its button, whatever the row holds.
    cxGrid2->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect& r, int, int coluna, bool, bool& padrao) {
        if (coluna != 4) return;
        padrao = false;
        QStyleOptionButton botao;
        botao.rect = r.adjusted(1, 1, -1, -1);
        botao.text = "...";
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        g.style()->drawControl(QStyle::CE_PushButton, &botao, p, &g);
    };
    cxGrid2->onCellClick = [this](ui::DBGrid&, int coluna) {
        if (coluna == cxGrid2->columnOfField("BOTAO_TRANFERENCIA_PEDIDO"))
            cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick();
    };
    // The reception and destination cells are look-up edits: their button (or F3) opens the look-up.
    cxGrid2->setColumnButton(1, ui::DBGrid::CellButton::Ellipsis);
    cxGrid2->setColumnButton(2, ui::DBGrid::CellButton::Picture);
    cxGrid2->onColumnButtonClick = [this](ui::DBGrid&, int coluna) { pesquisaDaGrade(coluna); };
    cxGrid2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            pesquisaDaGrade(cxGrid2->selectedIndex());
            return;
        }
        cxGrid2Level1NotasFatEditKeyDown(key);
    };
    ll->addWidget(cxGrid2);

    onCloseQuery = [this](ui::Form&, bool& podeFechar) {
        if (!desfazTransferencias()) podeFechar = false;
    };
}

TCancelamentoEdoc::~TCancelamentoEdoc() {
    filtroLeitor(false);
    dtsDocumentosComLeitor->onDataChange = nullptr;
    delete dtsDocumentosComLeitor;
}

bool TCancelamentoEdoc::novoFaturamento() const { return rdbNovoFaturamento->isChecked(); }

void TCancelamentoEdoc::filtroLeitor(bool ligado) {
    if (!Q_NFeSelecionada) return;
    Q_NFeSelecionada->setFiltered(false);
    if (!ligado) return;
    Q_NFeSelecionada->filter = "qtd_itens_leitor >= 1";
    Q_NFeSelecionada->setFiltered(true);
}

void TCancelamentoEdoc::FormShow() {
    TF_Single_Form5::FormShow();
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    ckbRealizaTransferencia->setChecked(false);
    db::Query* q = Q_NFeSelecionada;
    const bool aberta = q && q->active();
    vExistePedidoItensLeitor = false;
    vQtdNfeSelecComLeitor = 0;
    if (aberta) {
        for (q->first(); !q->eof(); q->next())
            if (q->fieldByName("QTD_ITENS_LEITOR").asInteger() > 0) {
                vExistePedidoItensLeitor = true;
                break;
            }
        for (q->first(); !q->eof(); q->next()) {
            q->edit();
            q->fieldByName("ID_RECEPCAO_PRODUTO").clear();
            q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").clear();
            q->post();
            if (q->fieldByName("QTD_ITENS_LEITOR").asInteger() > 0) ++vQtdNfeSelecComLeitor;
        }
        q->first();
    }
    configuraPaineis();
    configuraMotivo();
    if (aberta) filtroLeitor(true);
    configuraTransferencia();
}

void TCancelamentoEdoc::configuraPaineis() {
    if (!Q_NFeSelecionada || !Q_NFeSelecionada->active()) {
        for (ui::Panel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
        return;
    }
    db::Query par;
    par.setSql("SELECT EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
    Q_NFeSelecionada->first();
    par.paramByName("E").setValue(Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").value());
    par.open();
    vNotaFaturamento = abaRomaneioVisivel_;
    vExigeRecepcaoFisicaDesistencia = !par.isEmpty() && par.fieldByName("EXIGE_RECEPCAO_CANCELAMENTO").asInteger() == 1;
    vRecepcaoAutomatica = !par.isEmpty() && par.fieldByName("REALIZA_RECEPCAO_AUTO").asInteger() == 1;
    const bool unico = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->setVisible(vExigeRecepcaoFisicaDesistencia && unico);
    pnlRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia && unico);
    edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia && unico);
    spBtnPesquisaRecepFisica->setEnabled(edtRecepcaoFisica->isEnabled());
    pnlPedidoDestino->setVisible(unico);
    pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor->setVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->isVisibleTo(this);
    if (!vNotaFaturamento)
        for (ui::Panel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
}

void TCancelamentoEdoc::configuraMotivo() {
    for (QWidget* w : std::initializer_list<QWidget*>{edtRecepcaoFisica, spBtnPesquisaRecepFisica, edtPedidoDestino,
                                                      spBtnPesquisaPedidoDestino})
        w->setEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor) return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            if (!edtPedidoDestino->text().isEmpty()) {
                edtPedidoDestino->clear();
                ckbRealizaTransferencia->setChecked(false);
            }
            pnlRecepcaoFisica->setVisible(true);
            edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
            spBtnPesquisaRecepFisica->setEnabled(vExigeRecepcaoFisicaDesistencia);
        } else {
            if (!edtRecepcaoFisica->text().isEmpty()) edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
            spBtnPesquisaPedidoDestino->setEnabled(true);
        }
        return;
    }
    bool documentos = desistencia ? vQtdNfeSelecComLeitor > 1 && (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica)
                                  : vQtdNfeSelecComLeitor > 1;
    cxGrid2->setColumnVisible(1, desistencia);
    cxGrid2->setColumnReadOnly(1, vRecepcaoAutomatica);
    cxGrid2->setColumnVisible(2, !desistencia);
    if (vRecepcaoAutomatica) documentos = true;
    else if (!vExigeRecepcaoFisicaDesistencia) documentos = !desistencia;
    pnlDocumentosItensLeitor->setVisible(documentos);
    // Whenever the grid is where the documents get their reception and destination, the console must
    // take them per row: the single edits stay empty and would leave every note without its order.
    vVariosDocumentosComLeitor = documentos;
}

void TCancelamentoEdoc::configuraTransferencia() {
    const bool documentos = pnlDocumentosItensLeitor->isVisibleTo(this);
    const bool unico = !documentos && novoFaturamento();
    btnTranferenciaExpedicao->setVisible(unico);
    pnlRealizouTransferencia->setVisible(unico);
    cxGrid2->setColumnVisible(3, documentos && novoFaturamento());
    cxGrid2->setColumnVisible(4, documentos && novoFaturamento());
}

void TCancelamentoEdoc::carregaInformacoes() {
    vMotivoCancelamento = rdbDesistenciaVenda->isChecked() ? "D" : "N";
    vRecepcaoFisica = vMotivoCancelamento == "D" ? numero(edtRecepcaoFisica->text()) : 0;
    vPedidoDestino = novoFaturamento() ? numero(edtPedidoDestino->text()) : 0;
}

void TCancelamentoEdoc::rdbDesistenciaVendaClick() {
    if (!desfazTransferencias()) {
        rdbNovoFaturamento->setChecked(true);
        throw ui::Abort();
    }
    configuraMotivo();
    configuraTransferencia();
}

void TCancelamentoEdoc::rdbNovoFaturamentoClick() {
    configuraMotivo();
    configuraTransferencia();
}

void TCancelamentoEdoc::edtRecepcaoFisicaExit() { ValidarRecepcaoFisica(); }

void TCancelamentoEdoc::ValidarRecepcaoFisica() {
    db::Query* q = Q_NFeSelecionada;
    if (!q || !q->active() || q->isEmpty()) return;
    const int recepcao = !vVariosDocumentosComLeitor && !edtRecepcaoFisica->text().isEmpty()
                             ? numero(edtRecepcaoFisica->text())
                             : int(q->fieldByName("ID_RECEPCAO_PRODUTO").asInteger());
    if (recepcao == 0) return;
    const int n = db::defaultDatabase()
                      ->connection()
                      .scalar("SELECT COUNT(*) FROM KORVA_VEN.RECEPCAO_PRODUTO R\n"
                              " WHERE R.ID_RECEPCAO_PRODUTO = :R AND R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL\n"
                              "   AND R.SEQUENCIAL_NOTA_SAIDA = :NS AND R.CODIGO_EMPRESA = :E\n"
                              "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.ITEM_PEDIDO IP\n"
                              "                 ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                              "                WHERE N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.MODO_EMBARQUE = 'L')\n"
                              "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)",
                              {{"R", recepcao},
                               {"NS", q->fieldByName("SEQUENCIAL_NOTA").value()},
                               {"E", q->fieldByName("CODIGO_EMPRESA").value()}})
                      .toInt();
    if (n > 0) return;
    if (vVariosDocumentosComLeitor)
        recusa("Documento Nº " + q->fieldByName("NUMERO_DOCUMENTO").asString() +
               ", não será possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!");
    recusa("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!");
}

void TCancelamentoEdoc::aplicaDestinoNaoValido(const QString& mensagem) {
    ui::showMessage(mensagem, ui::MessageKind::Warning);
    if (edtPedidoDestino->isVisibleTo(this) && edtPedidoDestino->isEnabled() && !edtPedidoDestino->text().isEmpty()) {
        edtPedidoDestino->clear();
        ckbRealizaTransferencia->setChecked(false);
    } else if (!Q_NFeSelecionada->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").isNull()) {
        Q_NFeSelecionada->edit();
        Q_NFeSelecionada->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").clear();
        Q_NFeSelecionada->post();
    }
    throw ui::Abort();
}

void TCancelamentoEdoc::ValidaPedidoDestino() {
    db::Query* q = Q_NFeSelecionada;
    if (!q || !q->active() || q->isEmpty()) return;
    const double destino = !vVariosDocumentosComLeitor && !edtPedidoDestino->text().isEmpty()
                               ? numero(edtPedidoDestino->text())
                               : q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asFloat();
    // Done only for the order the boxes went to: another order typed since is checked like any other.
    const bool feita =
        novoFaturamento() && destino == (pnlDocumentosItensLeitor->isVisibleTo(this) ? transferidosLinha_.value(notaAtual())
                                                                                     : pedidoTransferido_) &&
        ((pnlRealizouTransferencia->isVisibleTo(this) && ckbRealizaTransferencia->isChecked()) ||
         (pnlDocumentosItensLeitor->isVisibleTo(this) && q->fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger() > 0));
    if (destino == 0 || feita) return;
    const QVariant empresa = q->fieldByName("CODIGO_EMPRESA").value();
    const ResumoPedido r = resumoPedido(destino, empresa);
    if (r.total == 0)
        recusa("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
               "situação de Aprovado! Por favor, verifique!");
    if (r.expedido == 1 && r.expedidoPedido > 0)
        aplicaDestinoNaoValido("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, verifique!");
    if (r.expedido == 1 && r.expedidoPedidoAtual > 0)
        aplicaDestinoNaoValido("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!");
    db::Connection& c = db::defaultDatabase()->connection();
    if (c.scalar("/*PRG #6174*/ SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = :P\n"
                 "   AND EXISTS (SELECT 1 FROM KORVA_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                 "                  OR G.PRODUTO_SUBSTITUIDO = IP.SEQUENCIAL_PRODUTO)",
                 {{"P", destino}})
            .toInt() > 0)
        recusa("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
               "de produtos Expedidos manualmente! ");
    // Every product row of the order is tested, not only the first one read.
    if (c.scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IP JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                 " WHERE IP.SEQUENCIAL_PEDIDO = :P\n"
                 "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR KORVA_MAT.COMPOSICAO_VIRTUAL(P.CODIGO_MATERIAL) = 1)",
                 {{"P", destino}})
            .toInt() > 0)
        recusa("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
               "de produtos Expedidos manualmente!");
}

bool TCancelamentoEdoc::ValidaPedido(double vOldDestino, double vDestino, double vOrigem) {
    if (vOrigem == vDestino) {
        ui::showMessage("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ", ui::MessageKind::Warning);
        return false;
    }
    if (vDestino != vOldDestino &&
        resumoPedido(vDestino, Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").value()).expedidoPedidoAtual > 0) {
        ui::showMessage("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!",
                        ui::MessageKind::Warning);
        return false;
    }
    return true;
}

void TCancelamentoEdoc::edtPedidoDestinoExit() {
    ValidaPedidoDestino();
    newPedido = numero(edtPedidoDestino->text());
    if (newPedido > 0 && !ValidaPedido(oldPedido, newPedido, Q_NFeSelecionada->fieldByName("SEQUENCIAL_PEDIDO").asFloat()))
        newPedido = oldPedido;
    if (oldPedido > 0 && oldPedido != newPedido && !desfazTransferencias()) {
        edtPedidoDestino->setText(QString::number(oldPedido, 'f', 0));
        newPedido = oldPedido;
    }
    oldPedido = newPedido;
}

QString TCancelamentoEdoc::sqlPedidoDestino() const {
    const int empresa = Q_NFeSelecionada && Q_NFeSelecionada->active()
                            ? int(Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").asInteger())
                            : 0;
    return QString("SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\",\n"
                   "       ENT.FANTASIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\"\n"
                   "  FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.CODIGO_ENTIDADE = P.CODIGO_CLIENTE\n"
                   " WHERE P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.CODIGO_EMPRESA = %1\n"
                   "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
                   "                     ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
                   "                  WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
                   " ORDER BY P.SEQUENCIAL_PEDIDO DESC")
        .arg(empresa);
}

QString TCancelamentoEdoc::sqlRecepcaoFisica() const {
    const bool aberta = Q_NFeSelecionada && Q_NFeSelecionada->active();
    return QString("SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\"\n"
                   "  FROM KORVA_VEN.RECEPCAO_PRODUTO R\n"
                   " WHERE R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.SEQUENCIAL_NOTA_SAIDA = %1\n"
                   "   AND R.CODIGO_EMPRESA = %2\n"
                   "   AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.ITEM_PEDIDO IP\n"
                   "                 ON IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                   "                WHERE N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.MODO_EMBARQUE = 'L')\n"
                   "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)\n"
                   " ORDER BY R.ID_RECEPCAO_PRODUTO DESC")
        .arg(aberta ? Q_NFeSelecionada->fieldByName("SEQUENCIAL_NOTA").asInteger() : 0)
        .arg(aberta ? Q_NFeSelecionada->fieldByName("CODIGO_EMPRESA").asInteger() : 0);
}

void TCancelamentoEdoc::spBtnPesquisaRecepFisicaClick() {
    setActiveControl(edtRecepcaoFisica);
    if (!F_PesquisaGlobal5 || !Q_NFeSelecionada->active()) return;
    const QVariant r = F_PesquisaGlobal5->Open(sqlRecepcaoFisica(), 1, 1, 3, pgWordSearch);
    if (r.isNull() || !r.isValid()) return;
    edtRecepcaoFisica->setText(r.toString());
    edtRecepcaoFisicaExit();
}

void TCancelamentoEdoc::spBtnPesquisaPedidoDestinoClick() {
    setActiveControl(edtPedidoDestino);
    if (!F_PesquisaGlobal5) return;
    const QVariant r = F_PesquisaGlobal5->Open(sqlPedidoDestino(), 1, 2, 3, pgWordSearch);
    if (r.isNull() || !r.isValid()) return;
    edtPedidoDestino->setText(r.toString());
    edtPedidoDestinoExit();
}

// Runs the shipped-products transfer from the current note's order to `destino`; true when finished.
bool TCancelamentoEdoc::transfere(double destino) {
    TF_ExportacaoProdutosExpedidos janela(this);
    janela.SetarPedidoOrigemDestino(Q_NFeSelecionada->fieldByName("SEQUENCIAL_PEDIDO").asFloat(), destino);
    return janela.vFinalizadaTransferencia;
}

void TCancelamentoEdoc::btnTranferenciaExpedicaoClick() {
    carregaInformacoes();
    if (vPedidoDestino < 1 || !Q_NFeSelecionada || !Q_NFeSelecionada->active()) return;
    // Boxes moved to another order before go back first; a refused undo leaves them where they are.
    if (pedidoTransferido_ > 0 && pedidoTransferido_ != vPedidoDestino && !desfazTransferencias()) return;
    pedidoTransferido_ = vPedidoDestino;
    const bool finalizada = transfere(vPedidoDestino);
    ckbRealizaTransferencia->setChecked(finalizada);
    oldPedido = vPedidoDestino;
    if (finalizada)
        ui::showMessage("Transferência Concluída", ui::MessageKind::Information);
    else
        ui::showMessage("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"",
                        ui::MessageKind::Warning);
}

void TCancelamentoEdoc::cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick() {
    db::Query* q = Q_NFeSelecionada;
    if (!q || !q->active()) return;
    if (q->state() != db::DataSetState::Browse) q->post();
    vPedidoDestino = novoFaturamento() ? int(q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asInteger()) : 0;
    if (vPedidoDestino <= 0) return;
    const double anterior = transferidosLinha_.value(notaAtual());
    if (anterior > 0 && anterior != vPedidoDestino && !desfazTransferenciaLinha(anterior)) return;
    transferidosLinha_.insert(notaAtual(), vPedidoDestino);
    const bool finalizada = transfere(vPedidoDestino);
    if (finalizada) ui::showMessage("Transferência Concluída", ui::MessageKind::Information);
    q->edit();
    q->fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").setAsInteger(finalizada ? 1 : 0);
    q->post();
}

void TCancelamentoEdoc::cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick() {
    if (!F_PesquisaGlobal5 || !Q_NFeSelecionada->active()) return;
    const QVariant r = F_PesquisaGlobal5->Open(sqlRecepcaoFisica(), 1, 1, 3, pgWordSearch);
    if (r.isNull() || !r.isValid()) return;
    Q_NFeSelecionada->edit();
    Q_NFeSelecionada->fieldByName("ID_RECEPCAO_PRODUTO").setValue(r);
    Q_NFeSelecionada->post();
}

void TCancelamentoEdoc::cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick() {
    if (!F_PesquisaGlobal5 || !Q_NFeSelecionada->active()) return;
    const QVariant r = F_PesquisaGlobal5->Open(sqlPedidoDestino(), 1, 1, 3, pgWordSearch);
    if (r.isNull() || !r.isValid()) return;
    Q_NFeSelecionada->edit();
    Q_NFeSelecionada->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setValue(r);
    Q_NFeSelecionada->post();
}

void TCancelamentoEdoc::pesquisaDaGrade(int coluna) {
    if (coluna < 0 || coluna >= cxGrid2->columnCount() || !cxGrid2->column(coluna).visible) return;
    if (cxGrid2->column(coluna).readOnly) return;
    const QString campo = cxGrid2->column(coluna).fieldName;
    cxGrid2->postEditor();
    if (campo == "ID_RECEPCAO_PRODUTO") cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick();
    else if (campo == "SEQUENCIAL_PEDIDO_DESTINO")
        cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick();
}

qint64 TCancelamentoEdoc::notaAtual() const { return Q_NFeSelecionada->fieldByName("ID_NOTA_FISCAL").asInteger(); }

void TCancelamentoEdoc::cxGrid2Level1NotasFatEditKeyDown(int& key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const char* campo = rdbDesistenciaVenda->isChecked() ? "ID_RECEPCAO_PRODUTO" : "SEQUENCIAL_PEDIDO_DESTINO";
    if (cxGrid2->selectedIndex() != cxGrid2->columnOfField(campo)) return;
    db::Query* q = Q_NFeSelecionada;
    if (!q || !q->active()) return;
    key = 0;
    cxGrid2->postEditor();
    if (q->state() != db::DataSetState::Browse) q->post();
    if (novoFaturamento()) {
        const double anterior = transferidosLinha_.value(notaAtual());
        if (anterior > 0 && anterior != q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asFloat() &&
            !desfazTransferenciaLinha(anterior)) {
            q->edit();
            q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsFloat(anterior);
            q->post();
        }
    }
    ValidaPedidoDestino();
    q->next();
}

bool TCancelamentoEdoc::desfazTransferencias() {
    db::Query* q = Q_NFeSelecionada;
    if (!vNotaFaturamento || !q || !q->active() || vConfirma) return true;
    if (edtPedidoDestino->isVisibleTo(this) && edtPedidoDestino->isEnabled()) {
        if (pedidoTransferido_ <= 0) return true;
        TF_ExportacaoProdutosExpedidos janela(this);
        if (!janela.DesfazerTransferenciaPedidoOrigemDestino(q->fieldByName("SEQUENCIAL_PEDIDO").asFloat(), pedidoTransferido_))
            return false;
        // The boxes are back on the note's order: no transfer counts as done any more.
        pedidoTransferido_ = 0;
        ckbRealizaTransferencia->setChecked(false);
        return true;
    }
    bool ok = true;
    if (pnlDocumentosItensLeitor->isVisibleTo(this))
        for (q->first(); !q->eof() && ok; q->next()) {
            const double destino = transferidosLinha_.value(notaAtual());
            if (destino > 0) ok = desfazTransferenciaLinha(destino);
        }
    return ok;
}

bool TCancelamentoEdoc::desfazTransferenciaLinha(double destino) {
    db::Query* q = Q_NFeSelecionada;
    if (!desfazTransferencia(destino, q->fieldByName("SEQUENCIAL_PEDIDO").asFloat())) return false;
    transferidosLinha_.remove(notaAtual());
    if (q->fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger() != 0) {
        q->edit();
        q->fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").setAsInteger(0);
        q->post();
    }
    return true;
}

bool TCancelamentoEdoc::desfazTransferencia(double destino, double origem) {
    if (!vNotaFaturamento || !Q_NFeSelecionada || !Q_NFeSelecionada->active() || vConfirma || destino <= 0 || origem <= 0)
        return true;
    TF_ExportacaoProdutosExpedidos janela(this);
    return janela.DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

bool TCancelamentoEdoc::verificaTransferenciaConcluida() {
    if (pnlRealizouTransferencia->isVisibleTo(this))
        return ckbRealizaTransferencia->isChecked() && pedidoTransferido_ > 0 &&
               numero(edtPedidoDestino->text()) == pedidoTransferido_;
    if (pnlDocumentosItensLeitor->isVisibleTo(this) && Q_NFeSelecionada && Q_NFeSelecionada->active()) {
        db::Query* q = Q_NFeSelecionada;
        for (q->first(); !q->eof(); q->next())
            if (q->fieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").asInteger() != 1 ||
                transferidosLinha_.value(notaAtual()) != q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").asFloat())
                return false;
    }
    return true;
}

void TCancelamentoEdoc::SpeedButton3Click() {
    if (MemoJustificativaCancelamento->text().size() < 15)
        recusa("A justificativa deve conter mais de 15 caracteres!", ui::MessageKind::Error);
    if (vNotaFaturamento && vExistePedidoItensLeitor) {
        if (!rdbDesistenciaVenda->isChecked() && !rdbNovoFaturamento->isChecked())
            recusa("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!");
        db::Query* q = Q_NFeSelecionada;
        if (pnlDocumentosItensLeitor->isVisibleTo(this)) {
            for (q->first(); !q->eof(); q->next()) {
                if (rdbDesistenciaVenda->isChecked() && vExigeRecepcaoFisicaDesistencia &&
                    q->fieldByName("ID_RECEPCAO_PRODUTO").isNull())
                    recusa("ATENÇÃO!\nPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                           "encerrada para Documento Nº " + q->fieldByName("NUMERO_DOCUMENTO").asString() +
                           ",\n e a mesma se encontra sem preenchimento! Por favor, verifique!");
                if (novoFaturamento() && q->fieldByName("SEQUENCIAL_PEDIDO_DESTINO").isNull())
                    recusa("ATENÇÃO!\nPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para "
                           "Documento Nº " + q->fieldByName("NUMERO_DOCUMENTO").asString() +
                           ",\n e o mesmo se encontra sem preenchimento! Por favor, verifique!");
            }
        } else if (rdbDesistenciaVenda->isChecked() && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia &&
                   edtRecepcaoFisica->text().isEmpty()) {
            ui::showMessage("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                            "encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!",
                            ui::MessageKind::Warning);
            edtRecepcaoFisica->setFocus();
            throw ui::Abort();
        } else if (novoFaturamento() && edtPedidoDestino->text().isEmpty()) {
            ui::showMessage("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o "
                            "mesmo se encontra sem preenchimento! Por favor, verifique!",
                            ui::MessageKind::Warning);
            edtPedidoDestino->setFocus();
            throw ui::Abort();
        }
        if (novoFaturamento() && !verificaTransferenciaConcluida())
            recusa("ATENÇÃO!\nNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                   "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.");
    }
    filtroLeitor(false);
    if (Q_ParametrosVendas && Q_ParametrosVendas->active() && !Q_ParametrosVendas->isEmpty() &&
        Q_ParametrosVendas->fieldByName("UTILIZA_NFE").asInteger() == 1)
        imprime = 0;
    carregaInformacoes();
    informa(true);
    vConfirma = true;
    closeForm();
}

// --- Manager console -----------------------------------------------------------------------------------------

TF_eDocCancelamento::TF_eDocCancelamento(TConsoleEdoc* console)
    : TCancelamentoEdoc(console, "F_eDocCancelamento", console->Q_NFeSelecionada, console->Q_ParametrosVendas,
                        console->TabSheetRomaneio->tabVisible()),
      console_(console) {
    finishCreate();
}

TF_eDocCancelamento::~TF_eDocCancelamento() { runDestroy(); }

void TF_eDocCancelamento::informa(bool confirmado) {
    if (auto* manager = qobject_cast<TF_eDoc*>(console_))
        manager->dadosCancelamento(MemoJustificativaCancelamento->text(), vMotivoCancelamento, confirmado ? imprime : 0,
                                   vRecepcaoFisica, vPedidoDestino, confirmado);
}

void TF_eDocCancelamento::B_SairClick(QObject*) {
    carregaInformacoes();
    informa(false);
    filtroLeitor(false);
    closeForm();
}

// --- Component console ---------------------------------------------------------------------------------------

TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(QWidget* AOwner, db::Query* Q_NFeSelecionada, db::Query* Q_ParametrosVendas,
                                               bool pTabRomaneioVisible, std::function<void(QObject*)> pProcedure)
    : TCancelamentoEdoc(AOwner, "F_eDocNFeCancelamento", Q_NFeSelecionada, Q_ParametrosVendas, pTabRomaneioVisible) {
    callbackCancelamento() = std::move(pProcedure);
    finishCreate();
}

TF_eDocNFeCancelamento::~TF_eDocNFeCancelamento() {
    runDestroy();
    filtroLeitor(false);
    carregaInformacoes();
    vReimprime = 0;
    vCancelar = false;
    if (callbackCancelamento()) callbackCancelamento()(this);
}

void TF_eDocNFeCancelamento::informa(bool confirmado) {
    vReimprime = confirmado ? imprime : 0;
    vCancelar = confirmado;
    if (callbackCancelamento()) callbackCancelamento()(this);
}

void TF_eDocNFeCancelamento::B_SairClick(QObject*) { closeForm(); }
