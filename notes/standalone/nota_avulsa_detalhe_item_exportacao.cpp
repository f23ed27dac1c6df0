#include "notes/standalone/nota_avulsa_detalhe_item_exportacao.h"

#include <QHBoxLayout>
#include <QStringList>

#include "framework/korva.h"
#include "framework/pesquisa_global2.h"
#include "framework/pesquisa_global5.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const char* const kSemSaldo =
    "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!";

ui::DBEdit* campo(QWidget* dono, QBoxLayout* linha, db::DataSource* ds, const QString& nome, const QString& rotulo,
                  const QString& coluna, bool editavel = true) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(dono, nome));
    e->bind(ds, coluna);
    if (!editavel) e->setEnabled(false);
    return e;
}

// The controls both export dialogs share: registration, the note with its lookup (F3) and exit, the
// quantity, and a row of what the chosen note shows.
template <class Dialogo>
void montaDialogo(Dialogo& d, db::DataSource* ds, const QString& colunaNota, const QString& rotuloNota,
                  std::initializer_list<std::pair<const char*, const char*>> exibidos) {
    d.setCaption("Detalhes Serviços Exportação");
    auto* l1 = ui::addRow(d.Corpo);
    d.DBEditRE = campo(&d, l1, ds, "DBEditRE", "Número R.E.", "NUMERO_RE");
    d.DBEditnota = campo(&d, l1, ds, "DBEditnota", rotuloNota, colunaNota);
    d.btnNE = new ui::SpeedButton(&d, "btnNE", "...");
    d.btnNE->onClick = [&d](QObject*) { d.btnNEClick(); };
    l1->addWidget(d.btnNE);
    ligaF3(d.DBEditnota, [&d] { d.btnNE->click(); });
    d.DBEditnota->onExit = [&d](QObject*) { d.DBEditnotaExit(); };
    d.DBEditQuantidade = campo(&d, l1, ds, "DBEditQuantidade", "Quantidade Exportada", "QUANTIDADE_EXPORTADA");
    auto* l2 = ui::addRow(d.Corpo);
    for (const auto& [coluna, rotulo] : exibidos)
        campo(&d, l2, ds, QString("DBEdit_") + coluna, rotulo, coluna, false);
    d.FirstTabField = d.DBEditRE;
    d.finishCreate();
}

// The remittance notes of batch formation with items of the listed natures whose fiscal note no export
// line references yet, with the batch balance of each material they carry (`umaNota`: only the note :NOTA,
// a row per material; otherwise a row per note with the balances summed).
QString sqlRemessas(bool umaNota) {
    const QString cfop = TF_NotaAvulsaDetalheItemExportacaoRemessa::ListaCFOPRemessaFormacaoLote();
    const QString materiais =
        QString("SELECT DISTINCT S.SEQUENCIAL_NOTA_SAIDA, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
                "       NF.NOME_DEST, I.UNIDADE, I.CODIGO_MATERIAL,\n"
                "       KORVA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(S.SEQUENCIAL_NOTA_SAIDA, I.CODIGO_MATERIAL, 0) SALDO\n"
                "  FROM KORVA_NFE.NOTA_FISCAL NF\n"
                "  JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                "  JOIN KORVA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                " WHERE NF.SITUACAO = 'A' AND TRUNC(I.CFOP) IN (%1)\n"
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO X\n"
                "                     JOIN KORVA_MAT.NOTA_SAIDA XS ON XS.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA\n"
                "                    WHERE XS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)%2")
            .arg(cfop, umaNota ? QString("\n   AND S.SEQUENCIAL_NOTA_SAIDA = :NOTA") : QString());
    return QString("SELECT M.SEQUENCIAL_NOTA_SAIDA \"Chave\", M.DATA_EMISSAO \"Data Emissão\", M.ESPECIE \"Espécie\",\n"
                   "       M.SERIE \"Série\", M.NUMERO_DOCUMENTO \"Documento\", M.NOME_DEST \"Cliente\",\n"
                   "       %1 \"Qtde Lote\", M.UNIDADE \"Unidade Medida\"\n"
                   "  FROM (%2) M\n"
                   " WHERE M.SALDO > 0\n%3")
        .arg(umaNota ? "M.SALDO" : "SUM(M.SALDO)", materiais,
             umaNota ? QString()
                     : QString(" GROUP BY M.SEQUENCIAL_NOTA_SAIDA, M.DATA_EMISSAO, M.ESPECIE, M.SERIE, M.NUMERO_DOCUMENTO,\n"
                               "          M.NOME_DEST, M.UNIDADE\n"
                               " ORDER BY M.DATA_EMISSAO DESC"));
}

}  // namespace

QString SaldoNotaEntradaExportacao(const QString& linha, bool porMaterial) {
    const QString material = porMaterial ? QString(" AND E.CODIGO_MATERIAL = %1.CODIGO_MATERIAL").arg(linha) : QString();
    const QString materialPedido =
        porMaterial ? QString(" AND P.CODIGO_MATERIAL = %1.CODIGO_MATERIAL").arg(linha) : QString();
    return QString(
               "(NVL(%1.QUANTIDADE, 0)\n"
               "  - NVL((SELECT SUM(NVL(E.QUANTIDADE_EXPORTADA, 0)) FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO E\n"
               "           JOIN KORVA_MAT.ITEM_NOTA_SERVICO SI ON SI.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
               "           JOIN KORVA_MAT.NOTA_SAIDA SN ON SN.SEQUENCIAL_NOTA_SAIDA = SI.SEQUENCIAL_NOTA_SAIDA\n"
               "          WHERE E.SEQUENCIAL_NOTA_ENTRADA = %1.SEQUENCIAL_NOTA_ENTRADA%2 AND SN.SITUACAO = 'I'), 0)\n"
               "  - NVL((SELECT SUM(NVL(P.QUANTIDADE_EXPORTADA, 0)) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO P\n"
               "           JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "          WHERE P.SEQUENCIAL_NOTA_ENTRADA = %1.SEQUENCIAL_NOTA_ENTRADA%3 AND NVL(PE.SITUACAO, ' ') <> 'C'), 0))")
        .arg(linha, material, materialPedido);
}

// --- Indirect export ------------------------------------------------------------------------------------

TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item)
    : TF_DetailGrid5(item, "F_Nota_Avulsa_Detalhe_item_exportacao"), item_(item) {
    montaDialogo(*this, item->DS_ItemExportacao, "SEQUENCIAL_NOTA_ENTRADA", "Chave Nota de Entrada",
                 {{"NOTA_ENTRADA", "Nota de Entrada"}, {"SERIE", "Série"}, {"DATA_ENTRADA", "Data de Entrada"},
                  {"FORNECEDOR", "Fornecedor"}});
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::btnNEClick() {
    const QString produto = item_->DBEdit9->field() ? item_->DBEdit9->field()->asString().trimmed() : QString();
    focaSePuder(DBEditnota);
    const QVariant nota = PesquisaGlobal5Parametros(
        this,
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA \"Código\", N.DATA_ENTRADA \"Data Entrada\", N.ESPECIE \"Espécie\",\n"
        "       N.SERIE \"Série\", N.NOTA_ENTRADA \"Documento\", F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\",\n"
        "       IE.QUANTIDADE \"Quantidade Compra\", IE.UNIDADE_ENTRADA \"Unidade Medida\", " +
            SaldoNotaEntradaExportacao("IE", true) +
            " \"Saldo\"\n"
            "  FROM KORVA_MAT.NOTA_ENTRADA N\n"
            "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
            "  JOIN KORVA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
            "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
            " WHERE TRUNC(IE.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)\n"
            "   AND IE.CODIGO_MATERIAL = (SELECT P.CODIGO_MATERIAL FROM KORVA_VEN.PRODUTO P\n"
            "                              WHERE TO_CHAR(P.CODIGO_PRODUTO) = :CODIGO_PRODUTO)\n"
            "   AND " +
            SaldoNotaEntradaExportacao("IE", true) +
            " > 0\n"
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO X\n"
            "                    WHERE X.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO\n"
            "                      AND X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
            "                      AND X.CODIGO_MATERIAL = IE.CODIGO_MATERIAL)\n"
            " ORDER BY N.DATA_ENTRADA DESC",
        1, false,
        {{"CODIGO_PRODUTO", produto},
         {"SEQUENCIAL_ITEM_NOTA_SERVICO", item_->ItemRow->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}});
    if (nota.isNull() || !nota.isValid()) return;
    MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota);
    DBEditnotaExit();
}

void TF_Nota_Avulsa_Detalhe_item_exportacao::DBEditnotaExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT N.NOTA_ENTRADA, N.DATA_ENTRADA, N.SERIE, F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA N LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA IE WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
        "                  AND " +
            SaldoNotaEntradaExportacao("IE", false) + " > 0)",
        {{"N", q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage(kSemSaldo, ui::MessageKind::Warning);
        focaSePuder(DBEditnota);
        throw ui::Abort();
    }
    const char* colunas[] = {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"};
    for (int i = 0; i < 4; ++i) q.fieldByName(colunas[i]).setValue(rs.rows[0].value(i));
}

// --- Batch formation ------------------------------------------------------------------------------------

TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(TF_Nota_Avulsa_Detalhe_Item* item)
    : TF_DetailGrid5(item, "F_NotaAvulsaDetalheItemExportacaoRemessa"), item_(item) {
    montaDialogo(*this, item->DS_ItemExportacaoSaida, "SEQUENCIAL_NOTA_SAIDA", "Chave Nota de Saída",
                 {{"NOTA_SAIDA", "Nota de Saída"}, {"SERIE", "Série"}, {"DATA_EMISSAO", "Data Emissão"},
                  {"CLIENTE", "Cliente"}});
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow() {
    TF_DetailGrid5::FormShow();
    vOldSequencialNotaSaida = MainTable ? MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat() : 0;
}

QString TF_NotaAvulsaDetalheItemExportacaoRemessa::ListaCFOPRemessaFormacaoLote() {
    const db::ResultSet rs = conexao().select(
        "SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.NATUREZA_OPERACAO WHERE NVL(REMESSA_FORMACAO_LOTE, 0) = 1");
    QStringList lista;
    for (const auto& l : rs.rows) lista << QString::number(l.value(0).toDouble(), 'f', 0);
    return lista.isEmpty() ? QString("0") : lista.join(',');
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::btnNEClick() {
    focaSePuder(DBEditnota);
    const QVariant nota = PesquisaGlobal5Parametros(this, sqlRemessas(false), 1, false, {});
    if (nota.isNull() || !nota.isValid()) return;
    MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota);
    DBEditnotaExit();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBEditnotaExit() {
    db::Query& q = *MainTable;
    if (q.fieldByName("SEQUENCIAL_NOTA_SAIDA").isNull()) {
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"}) q.fieldByName(c).clear();
        return;
    }
    if (q.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat() == vOldSequencialNotaSaida) return;
    const db::ResultSet rs = conexao().select(sqlRemessas(true), {{"NOTA", q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage(kSemSaldo, ui::MessageKind::Warning);
        focaSePuder(DBEditnota);
        throw ui::Abort();
    }
    const QVector<QVariant>& r = rs.rows[0];
    q.fieldByName("NOTA_SAIDA").setValue(r.value(4));
    q.fieldByName("DATA_EMISSAO").setValue(r.value(1));
    q.fieldByName("SERIE").setValue(r.value(3));
    q.fieldByName("CLIENTE").setValue(r.value(5));
    q.fieldByName("QUANTIDADE_LOTE").setValue(r.value(6));
}

// --- The item editor's export pages ---------------------------------------------------------------------

namespace {

const QStringList kColunasExportacao = {"SEQUENCIAL_ITEM_NOTA_SERVICO", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_MATERIAL",
                                        "QUANTIDADE_EXPORTADA", "NUMERO_RE"};

db::Query* consultaExportacao(const QString& sql, db::UpdateSql* upd) {
    auto* q = new db::Query();
    q->setSql(sql);
    q->cachedUpdates = true;
    q->updateObject = upd;
    return q;
}

void formatoQuantidades(db::Query& q) {
    for (const char* c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE", "QUANTIDADE_LOTE"})
        if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###0.000");
}

ui::SpeedButton* botaoLinha(QWidget* dono, QBoxLayout* linha, const QString& nome, const QString& rotulo,
                            const QString& dica, std::function<void()> acao) {
    auto* b = new ui::SpeedButton(dono, nome, rotulo);
    b->setToolTip(dica);
    b->onClick = [acao](QObject*) { acao(); };
    linha->addWidget(b);
    return b;
}

[[noreturn]] void recusaLinha(const QString& texto, QWidget* foco) {
    ui::showMessage(texto, ui::MessageKind::Error);
    focaSePuder(foco);
    throw ui::Abort();
}

}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::criaAbaExportacao(QBoxLayout* aba) {
    UPD_ItemExportacao = db::keyedUpdate("KORVA_MAT.ITEM_NOTA_EXPORTACAO", "ID_ITEM_NOTA_EXPORTACAO", kColunasExportacao);
    UPD_ItemExportacaoSaida = db::keyedUpdate("KORVA_MAT.ITEM_NOTA_EXPORTACAO", "ID_ITEM_NOTA_EXPORTACAO",
                                              QStringList(kColunasExportacao) << "SEQUENCIAL_NOTA_SAIDA");
    // One table holds both kinds: a line that names a remittance note is a batch line.
    Q_ItemExportacao = consultaExportacao(
        "SELECT E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.SEQUENCIAL_NOTA_ENTRADA, E.CODIGO_MATERIAL,\n"
        "       E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
        "       (SELECT SUM(IE.QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA IE\n"
        "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA AND IE.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE,\n"
        "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR\n"
        "  FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO E\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO AND E.SEQUENCIAL_NOTA_SAIDA IS NULL\n"
        " ORDER BY E.ID_ITEM_NOTA_EXPORTACAO",
        UPD_ItemExportacao);
    Q_ItemExportacaoSaida = consultaExportacao(
        "SELECT E.ID_ITEM_NOTA_EXPORTACAO, E.SEQUENCIAL_ITEM_NOTA_SERVICO, E.SEQUENCIAL_NOTA_ENTRADA, E.SEQUENCIAL_NOTA_SAIDA,\n"
        "       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, S.NOTA_SAIDA, S.ESPECIE, S.SERIE, S.DATA_SAIDA,\n"
        "       S.DATA_EMISSAO, C.CODIGO_CLIENTE || '-' || C.RAZAO_SOCIAL CLIENTE, I.QUANTIDADE,\n"
        "       KORVA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(E.SEQUENCIAL_NOTA_SAIDA, E.CODIGO_MATERIAL,\n"
        "                                                         E.ID_ITEM_NOTA_EXPORTACAO) QUANTIDADE_LOTE\n"
        "  FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO E\n"
        "  JOIN KORVA_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = E.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
        " WHERE E.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO AND E.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
        " ORDER BY S.DATA_EMISSAO",
        UPD_ItemExportacaoSaida);
    for (db::Query* q : {Q_ItemExportacao, Q_ItemExportacaoSaida}) {
        q->afterOpen = [](db::Query& x) { formatoQuantidades(x); };
        q->afterInsert = [this](db::Query& x) { Q_ItemExportacaoAfterInsert(x); };
    }
    Q_ItemExportacao->beforePost = [this](db::Query&) { Q_ItemExportacaoBeforePost(); };
    Q_ItemExportacaoSaida->beforePost = [this](db::Query&) { Q_ItemExportacaoSaidaBeforePost(); };
    DS_ItemExportacao = new db::DataSource(Q_ItemExportacao);
    DS_ItemExportacaoSaida = new db::DataSource(Q_ItemExportacaoSaida);

    pgcExportacao = new ui::PageControl(this, "pgcExportacao");
    aba->addWidget(pgcExportacao, 1);
    tsNotaEntradaRef = pgcExportacao->addPage("tsNotaEntradaRef", "Nota Entrada Referênciada(Exportação Indireta)");
    auto* entrada = new QVBoxLayout(tsNotaEntradaRef);
    auto* be = ui::addRow(entrada);
    btnIncluirEntradaRef = botaoLinha(this, be, "btnIncluirEntradaRef", "Inclui", "Inclui Nota Referenciada",
                                      [this] { btnIncluirEntradaRefClick(); });
    btnAlterarEntradaRef = botaoLinha(this, be, "btnAlterarEntradaRef", "Altera", "Altera Nota Relacionada de exportação",
                                      [this] { btnAlterarEntradaRefClick(); });
    btnExcluirEntradaRef = botaoLinha(this, be, "btnExcluirEntradaRef", "Exclui", "Exclui Nota Relacionada de Exportação",
                                      [this] { btnExcluirEntradaRefClick(); });
    be->addStretch();
    grdNotaEntrada = new ui::DBGrid(this, "grdNotaEntrada");
    grdNotaEntrada->setDataSource(DS_ItemExportacao);
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_ENTRADA", "Documento"}, {"FORNECEDOR", "Fornecedor"},
             {"DATA_EMISSAO", "Emissão"}, {"QUANTIDADE", "Qtd. Compra"}, {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"},
             {"NUMERO_RE", "Nro. RE"}})
        grdNotaEntrada->addColumn(c, t, 90);
    grdNotaEntrada->setReadOnly(true);
    grdNotaEntrada->onDblClick = [this](QObject*) { btnAlterarEntradaRefClick(); };
    entrada->addWidget(grdNotaEntrada, 1);

    tsNotaSaidaRef = pgcExportacao->addPage("tsNotaSaidaRef", "Nota Saída Referênciada (Remessa Formação Lote)");
    auto* saida = new QVBoxLayout(tsNotaSaidaRef);
    auto* bs = ui::addRow(saida);
    btnIncluirSaidaRef = botaoLinha(this, bs, "btnIncluirSaidaRef", "Inclui", "Inclui Nota Referenciada de Remessa",
                                    [this] { btnIncluirSaidaRefClick(); });
    btnAlterarSaidaRef = botaoLinha(this, bs, "btnAlterarSaidaRef", "Altera", "Altera Nota Relacionada de Remessa",
                                    [this] { btnAlterarSaidaRefClick(); });
    btnExcluirSaidaRef = botaoLinha(this, bs, "btnExcluirSaidaRef", "Exclui", "Exclui Nota Relacionada de Remessa",
                                    [this] { btnExcluirSaidaRefClick(); });
    bs->addStretch();
    grdNotaSaida = new ui::DBGrid(this, "grdNotaSaida");
    grdNotaSaida->setDataSource(DS_ItemExportacaoSaida);
    for (const auto& [c, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_SAIDA", "Documento"}, {"CLIENTE", "Cliente"},
             {"DATA_EMISSAO", "Emissão"}, {"QUANTIDADE_LOTE", "Qtde Lote"}, {"QUANTIDADE_EXPORTADA", "Qtde Exportada"},
             {"NUMERO_RE", "Nro. RE"}})
        grdNotaSaida->addColumn(c, t, 90);
    grdNotaSaida->setReadOnly(true);
    grdNotaSaida->onDblClick = [this](QObject*) { btnAlterarSaidaRefClick(); };
    saida->addWidget(grdNotaSaida, 1);
    pgcExportacao->onChange = [this](QObject*) { pgcExportacaoChange(); };

    F_Nota_Avulsa_Detalhe_item_exportacao = new TF_Nota_Avulsa_Detalhe_item_exportacao(this);
    F_NotaAvulsaDetalheItemExportacaoRemessa = new TF_NotaAvulsaDetalheItemExportacaoRemessa(this);
    connect(this, &QObject::destroyed, [this, ds = DS_ItemExportacao, dss = DS_ItemExportacaoSaida,
                                        q = Q_ItemExportacao, qs = Q_ItemExportacaoSaida, u = UPD_ItemExportacao,
                                        us = UPD_ItemExportacaoSaida] {
        delete ds;
        delete dss;
        delete q;
        delete qs;
        delete u;
        delete us;
    });
}

void TF_Nota_Avulsa_Detalhe_Item::reabreExportacao(db::Query& q) {
    q.close();
    q.paramByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(ItemRow->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value());
    q.open();
}

void TF_Nota_Avulsa_Detalhe_Item::pgcExportacaoChange() {
    reabreExportacao(pgcExportacao->activePage() == tsNotaEntradaRef ? *Q_ItemExportacao : *Q_ItemExportacaoSaida);
}

void TF_Nota_Avulsa_Detalhe_Item::acaoLinhaExportacao(db::Query& q, TF_DetailGrid5& dialogo, char acao) {
    if (acao != 'N' && (!q.active() || q.isEmpty())) return;
    if (editando(ItemRow)) {
        Grava();
        ItemRow->edit();
    }
    if (!q.active()) reabreExportacao(q);
    if (acao == 'N') {
        dialogo.NovoRegistro(q);
    } else if (acao == 'A') {
        dialogo.AlteraRegistro(q);
    } else {
        int retorno = 0;
        dialogo.ExcluiRegistro(q, true, retorno);
    }
    reabreExportacao(q);
}

void TF_Nota_Avulsa_Detalhe_Item::btnIncluirEntradaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacao, *F_Nota_Avulsa_Detalhe_item_exportacao, 'N');
}
void TF_Nota_Avulsa_Detalhe_Item::btnAlterarEntradaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacao, *F_Nota_Avulsa_Detalhe_item_exportacao, 'A');
}
void TF_Nota_Avulsa_Detalhe_Item::btnExcluirEntradaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacao, *F_Nota_Avulsa_Detalhe_item_exportacao, 'E');
}
void TF_Nota_Avulsa_Detalhe_Item::btnIncluirSaidaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacaoSaida, *F_NotaAvulsaDetalheItemExportacaoRemessa, 'N');
}
void TF_Nota_Avulsa_Detalhe_Item::btnAlterarSaidaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacaoSaida, *F_NotaAvulsaDetalheItemExportacaoRemessa, 'A');
}
void TF_Nota_Avulsa_Detalhe_Item::btnExcluirSaidaRefClick() {
    acaoLinhaExportacao(*Q_ItemExportacaoSaida, *F_NotaAvulsaDetalheItemExportacaoRemessa, 'E');
}

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoAfterInsert(db::Query& q) {
    q.fieldByName("ID_ITEM_NOTA_EXPORTACAO").setValue(ProximoSequencial("KORVA_MAT.SQ_ITEM_NOTA_EXPORTACAO"));
    q.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(ItemRow->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value());
    q.fieldByName("CODIGO_MATERIAL")
        .setValue(conexao().scalar("SELECT CODIGO_MATERIAL FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :P",
                                   {{"P", ItemRow->fieldByName("CODIGO_PRODUTO").value()}}));
}

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoBeforePost() {
    db::Query& q = *Q_ItemExportacao;
    TF_Nota_Avulsa_Detalhe_item_exportacao& d = *F_Nota_Avulsa_Detalhe_item_exportacao;
    if (q.fieldByName("NUMERO_RE").asString().trimmed().isEmpty())
        recusaLinha("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!", d.DBEditRE);
    if (q.fieldByName("QUANTIDADE_EXPORTADA").asFloat() <= 0)
        recusaLinha("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", d.DBEditQuantidade);
}

void TF_Nota_Avulsa_Detalhe_Item::Q_ItemExportacaoSaidaBeforePost() {
    db::Query& q = *Q_ItemExportacaoSaida;
    if (q.fieldByName("NUMERO_RE").asString().trimmed().isEmpty())
        recusaLinha("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!", nullptr);
    if (q.fieldByName("QUANTIDADE_EXPORTADA").asFloat() <= 0)
        recusaLinha("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", nullptr);
    if (q.fieldByName("QUANTIDADE_EXPORTADA").asFloat() > q.fieldByName("QUANTIDADE_LOTE").asFloat())
        recusaLinha("Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor "
                    "verifique!",
                    nullptr);
}
