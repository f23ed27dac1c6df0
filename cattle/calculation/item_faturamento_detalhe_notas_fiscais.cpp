#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/calculation/item_faturamento_detalhe_notas_fiscais_linha_complemento.h"
#include "cattle/calculation/notas_devolucoes_acerto.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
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
double num(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

const char* kColunasNota =
    "ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE, VALOR, "
    "BASE_ICMS, ALIQUOTA_ICMS, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO, MODELO_DOCUMENTO_FISCAL, "
    "CATEGORIA_NOTA_PROPRIA, CATEGORIA_COMPLEMENTO, OBSERVACAO_NFE";

QString descricaoCategoria(const char* coluna) {
    return QString("(SELECT MIN(C.DESCRICAO) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE "
                   "NVL(C.SEQUENCIAL_CATEGORIA_ENTRADA, C.CATEGORIA) = F.%1)")
        .arg(coluna);
}

// One parameter per column of the note row, for the update object.
QString parametros(const QString& colunas) {
    QStringList p;
    for (const QString& c : colunas.split(',')) p << ":" + c.trimmed();
    return p.join(", ");
}

QString atribuicoes(const QString& colunas) {
    QStringList p;
    for (const QString& c : colunas.split(',')) {
        const QString n = c.trimmed();
        if (n != QLatin1String("ID_ACERTO_NOTA_FISCAL") && n != QLatin1String("ID_ACERTO")) p << n + " = :" + n;
    }
    return p.join(", ");
}

ui::Panel* painel(QWidget* dono, QBoxLayout* coluna, const char* nome) {
    auto* p = new ui::Panel(dono, nome);
    coluna->addWidget(p);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    return p;
}

QHBoxLayout* linhaDe(ui::Panel* p) { return static_cast<QHBoxLayout*>(p->layout()); }

void somenteLeitura(ui::DBEdit* e, bool ro) {
    e->setReadOnly(ro);
    e->setColor(ro ? QColor(Qt::lightGray) : QColor(Qt::white));
}

}  // namespace

TF_ItemFaturamentoDetalheNotasFiscais::TF_ItemFaturamentoDetalheNotasFiscais(TF_ItemFaturamentoDetalhe& janela,
                                                                             calculo::VerificacaoChaveAcesso& chave)
    : TF_DetailGrid5(&janela, "F_ItemFaturamentoDetalheNotasFiscais"), janela_(janela), chave_(chave) {
    setCaption("Detalhes do Acerto - Notas Fiscais");
    resize(760, 620);

    // --- Data ---------------------------------------------------------------------------------------
    const QString colunas = QString::fromLatin1(kColunasNota);
    QStringList selecionadas;
    for (const QString& c : colunas.split(',')) selecionadas << "F." + c.trimmed();
    Q_NotaAcerto = consultaDaJanela(
        this, "Q_NotaAcerto",
        "SELECT " + selecionadas.join(", ") + ", F.SEQUENCIAL_NOTA_ENTRADA, DECODE(F.TIPO_NOTA, 'C', 1, 0) COMPLEMENTO, " +
            descricaoCategoria("CATEGORIA_NOTA_PROPRIA") + " DESCRICAO_CATEGORIA, " +
            descricaoCategoria("CATEGORIA_COMPLEMENTO") +
            " DESC_CATEGORIA_COMPLEMENTO FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO_NOTA_FISCAL = "
            ":ID_ACERTO_NOTA_FISCAL");
    UPD_NotaAcerto = new db::UpdateSql(db::defaultDatabase());
    UPD_NotaAcerto->insertSQL.setText("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (" + colunas + ") VALUES (" +
                                      parametros(colunas) + ")");
    UPD_NotaAcerto->modifySQL.setText("UPDATE KORVA_PEC.ACERTO_NOTA_FISCAL SET " + atribuicoes(colunas) +
                                      " WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL");
    UPD_NotaAcerto->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :OLD_ID_ACERTO_NOTA_FISCAL");
    Q_NotaAcerto->cachedUpdates = true;
    Q_NotaAcerto->updateObject = UPD_NotaAcerto;
    Q_NotaAcerto->keyFields = "ID_ACERTO_NOTA_FISCAL";
    // The key is stored as its 44 digits; the separators are only shown.
    Q_NotaAcerto->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("CHAVE_ACESSO"))
            f->setEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
        if (db::Field* f = q.findField("VALOR")) f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
        for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(QStringLiteral("0.00"));
    };
    Q_NotaAcerto->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO_NOTA_FISCAL").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_NOTA_FISCAL"));
        q.fieldByName("ID_ACERTO").setValue(janela_.acerto().fieldByName("ID_ACERTO").value());
        q.fieldByName("TIPO_NOTA").setValue(QStringLiteral("J"));
        for (const char* c : {"NUMERO_NOTA", "BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) q.fieldByName(c).setAsFloat(0);
        q.fieldByName("SERIE").setValue(QString());
        q.fieldByName("ESPECIE").setValue(QString());
        q.fieldByName("MODELO_DOCUMENTO_FISCAL").setAsFloat(4);
    };
    Q_NotaAcerto->beforePost = [this](db::Query& q) { Q_NotaAcertoBeforePost(q); };
    DS_NotaAcerto = new db::DataSource(Q_NotaAcerto);

    Q_AcertoEspecieComplemento = consultaDaJanela(
        this, "Q_AcertoEspecieComplemento",
        "SELECT E.ID_ACERTO_ESPECIE_COMPLEMENTO, E.ID_ACERTO, E.ID_ESPECIE_GADO, G.DESCRICAO DESCRICAO_ESPECIE, "
        "E.QUANTIDADE, E.VALOR_UNITARIO, E.VALOR_TOTAL, E.ID_ACERTO_NOTA_FISCAL FROM KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO "
        "E LEFT JOIN KORVA_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO WHERE E.ID_ACERTO = :id_acerto "
        "AND E.ID_ACERTO_NOTA_FISCAL = :id_acerto_nota_fiscal ORDER BY E.ID_ACERTO_ESPECIE_COMPLEMENTO");
    UpdateSQLAcertoEspecieComplemento = new db::UpdateSql(db::defaultDatabase());
    UpdateSQLAcertoEspecieComplemento->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO (ID_ACERTO_ESPECIE_COMPLEMENTO, ID_ACERTO, ID_ESPECIE_GADO, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ID_ACERTO_NOTA_FISCAL) VALUES (:ID_ACERTO_ESPECIE_COMPLEMENTO, "
        ":ID_ACERTO, :ID_ESPECIE_GADO, :QUANTIDADE, :VALOR_UNITARIO, :VALOR_TOTAL, :ID_ACERTO_NOTA_FISCAL)");
    UpdateSQLAcertoEspecieComplemento->modifySQL.setText(
        "UPDATE KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, QUANTIDADE = :QUANTIDADE, "
        "VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = "
        ":OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    UpdateSQLAcertoEspecieComplemento->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ACERTO_ESPECIE_COMPLEMENTO WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = "
        ":OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    Q_AcertoEspecieComplemento->cachedUpdates = true;
    Q_AcertoEspecieComplemento->updateObject = UpdateSQLAcertoEspecieComplemento;
    Q_AcertoEspecieComplemento->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO_ESPECIE_COMPLEMENTO")
            .setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_ESPECIE_COMPLEMENTO"));
        q.fieldByName("ID_ACERTO").setValue(Q_NotaAcerto->fieldByName("ID_ACERTO").value());
        q.fieldByName("ID_ACERTO_NOTA_FISCAL").setAsFloat(idNota());
    };
    Q_AcertoEspecieComplemento->afterOpen = [this](db::Query& q) {
        for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"}) q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    DS_AcertoEspecieComplemento = new db::DataSource(Q_AcertoEspecieComplemento);

    Q_documentoFiscal = consultaDaJanela(
        this, "Q_documentoFiscal",
        "SELECT 1 CODIGO, '1B - Nota Fiscal Avulsa' DESCRICAO FROM DUAL UNION ALL SELECT 4, '04 - Nota Fiscal de "
        "Produtor' FROM DUAL UNION ALL SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL UNION ALL SELECT 6, '01 - Nota "
        "Fiscal Modelo 1' FROM DUAL");
    DS_documentoFiscal = new db::DataSource(Q_documentoFiscal);
    Q_NotaFiscal = consultaDaJanela(
        this, "Q_NotaFiscal",
        "SELECT NUMERO_NOTA_FISCAL_PRODUTOR NOTAFISCAL, SERIE, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_TOTAL, ESPECIE, "
        "NVL(MODELO_DOCUMENTO_FISCAL, 4) MODELO_DOCUMENTO_FISCAL, CHAVE_ACESSO, DATA_EMISSAO, DATA_ENTRADA FROM "
        "KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :id_nota_fiscal_produtor");

    // --- Layout ---------------------------------------------------------------------------------------
    cxDBRadioTipoNota = new ui::DBRadioGroup(this, "cxDBRadioTipoNota", "Tipo Nota");
    cxDBRadioTipoNota->setItems({"Terceiro", "Terceiro Complemento", "Própria"});
    cxDBRadioTipoNota->setValues({"J", "C", "P"});
    cxDBRadioTipoNota->setColumns(3);
    cxDBRadioTipoNota->bind(DS_NotaAcerto, "TIPO_NOTA");
    Corpo->addWidget(cxDBRadioTipoNota);

    PanelCategoria = painel(this, Corpo, "PanelCategoria");
    DBEditCategoria = ui::labelled(linhaDe(PanelCategoria), "Categoria Entrada", new ui::DBEdit(this, "DBEditCategoria"));
    DBEditCategoria->bind(DS_NotaAcerto, "CATEGORIA_NOTA_PROPRIA");
    b_CategoriaEntrada = new ui::SpeedButton(this, "b_CategoriaEntrada", "...", "Consulta Categoria Entrada");
    linhaDe(PanelCategoria)->addWidget(b_CategoriaEntrada);
    DBTextCategoria = new ui::DBText(this, "DBTextCategoria");
    DBTextCategoria->bind(DS_NotaAcerto, "DESCRICAO_CATEGORIA");
    linhaDe(PanelCategoria)->addWidget(DBTextCategoria, 1);

    PanelCategoriaComplemento = painel(this, Corpo, "PanelCategoriaComplemento");
    DBEditCategoriaComplemento = ui::labelled(linhaDe(PanelCategoriaComplemento), "Categoria Entrada",
                                              new ui::DBEdit(this, "DBEditCategoriaComplemento"));
    DBEditCategoriaComplemento->bind(DS_NotaAcerto, "CATEGORIA_COMPLEMENTO");
    btnCategoriaComplemento = new ui::SpeedButton(this, "btnCategoriaComplemento", "...", "Consulta Categoria Entrada");
    linhaDe(PanelCategoriaComplemento)->addWidget(btnCategoriaComplemento);
    DBTextCategoriaComplemento = new ui::DBText(this, "DBTextCategoriaComplemento");
    DBTextCategoriaComplemento->bind(DS_NotaAcerto, "DESC_CATEGORIA_COMPLEMENTO");
    linhaDe(PanelCategoriaComplemento)->addWidget(DBTextCategoriaComplemento, 1);

    auto* modelo = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(modelo, "Modelo Documento", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_documentoFiscal, "CODIGO", "DESCRICAO");
    DBLookupComboBox1->bind(DS_NotaAcerto, "MODELO_DOCUMENTO_FISCAL");

    PanelChave = painel(this, Corpo, "PanelChave");
    DBEdit10ChaveAcesso = ui::labelled(linhaDe(PanelChave), "Chave de Acesso", new ui::DBEdit(this, "DBEdit10ChaveAcesso"), 1);
    DBEdit10ChaveAcesso->bind(DS_NotaAcerto, "CHAVE_ACESSO");

    auto* numero = ui::addRow(Corpo);
    DBEditNotaFiscal = ui::labelled(numero, "Nr. Nota Fiscal", new ui::DBEdit(this, "DBEditNotaFiscal"));
    DBEditNotaFiscal->bind(DS_NotaAcerto, "NUMERO_NOTA");
    b_NumeroNota = new ui::SpeedButton(this, "b_NumeroNota", "...", "Pesquisa nota fiscal de produtor");
    numero->addWidget(b_NumeroNota);
    DBEditEspecie = ui::labelled(numero, "Espécie", new ui::DBEdit(this, "DBEditEspecie"));
    DBEditEspecie->bind(DS_NotaAcerto, "ESPECIE");
    DBEditSerie = ui::labelled(numero, "Série", new ui::DBEdit(this, "DBEditSerie"));
    DBEditSerie->bind(DS_NotaAcerto, "SERIE");

    PanelDatas = painel(this, Corpo, "PanelDatas");
    DataEmissao = ui::labelled(linhaDe(PanelDatas), "Data Emissão", new ui::DBDateEdit(this, "DataEmissao"));
    DataEmissao->bind(DS_NotaAcerto, "DATA_EMISSAO");
    DataEntrada = ui::labelled(linhaDe(PanelDatas), "Data Entrada", new ui::DBDateEdit(this, "DataEntrada"));
    DataEntrada->bind(DS_NotaAcerto, "DATA_ENTRADA");

    PanelIcms = painel(this, Corpo, "PanelIcms");
    DBEditAliquota = ui::labelled(linhaDe(PanelIcms), "Aliquota ICMS %", new ui::DBEdit(this, "DBEditAliquota"));
    DBEditAliquota->bind(DS_NotaAcerto, "ALIQUOTA_ICMS");
    DBEditBaseCalculo = ui::labelled(linhaDe(PanelIcms), "Base de Cálculo", new ui::DBEdit(this, "DBEditBaseCalculo"));
    DBEditBaseCalculo->bind(DS_NotaAcerto, "BASE_ICMS");

    auto* valor = ui::addRow(Corpo);
    DBEditValor = ui::labelled(valor, "Valor Total", new ui::DBEdit(this, "DBEditValor"));
    DBEditValor->bind(DS_NotaAcerto, "VALOR");
    DBMemoObservacao = ui::labelled(valor, "Observação", new ui::DBMemo(this, "DBMemoObservacao"), 1);
    DBMemoObservacao->bind(DS_NotaAcerto, "OBSERVACAO_NFE");

    GroupBoxEspecies = new ui::GroupBox(this, "GroupBoxEspecies", "Espécies que serão complementadas");
    auto* especies = new QVBoxLayout(GroupBoxEspecies);
    cxGridEspecies = new ui::DBGrid(this, "cxGridEspecies");
    cxGridEspecies->setDataSource(DS_AcertoEspecieComplemento);
    cxGridEspecies->addColumn("ID_ESPECIE_GADO", "Espécie", 60);
    cxGridEspecies->addColumn("DESCRICAO_ESPECIE", "Descrição", 220);
    cxGridEspecies->addColumn("QUANTIDADE", "Quantidade", 80);
    cxGridEspecies->addColumn("VALOR_UNITARIO", "Valor Unitário", 100);
    cxGridEspecies->addColumn("VALOR_TOTAL", "Valor Total", 100);
    cxGridEspecies->applyColumns();
    cxGridEspecies->setReadOnly(true);
    especies->addWidget(cxGridEspecies, 1);
    auto* rodape = new QHBoxLayout;
    especies->addLayout(rodape);
    b_adicionaEspecie = new ui::SpeedButton(this, "b_adicionaEspecie", "+", "Adiciona Espécie");
    b_alteraEspecie = new ui::SpeedButton(this, "b_alteraEspecie", "...", "Altera Espécie");
    b_excluiEspecie = new ui::SpeedButton(this, "b_excluiEspecie", "-", "Exclui Espécie");
    for (ui::SpeedButton* b : {b_adicionaEspecie, b_alteraEspecie, b_excluiEspecie}) rodape->addWidget(b);
    rodape->addStretch();
    lblTotalQuantidade = new ui::Label(this, "lblTotalQuantidade", "0");
    lblTotalValor = new ui::Label(this, "lblTotalValor", "0,00");
    rodape->addWidget(lblTotalQuantidade);
    rodape->addWidget(lblTotalValor);
    Corpo->addWidget(GroupBoxEspecies, 1);

    // --- Events ---------------------------------------------------------------------------------------
    cxDBRadioTipoNota->onClick = [this](QObject*) { cxDBRadioTipoNotaClick(); };
    DBLookupComboBox1->onCloseUp = [this](QObject*) { DBLookupComboBox1CloseUp(); };
    DBLookupComboBox1->onExit = [this](QObject*) { DBLookupComboBox1CloseUp(); };
    b_NumeroNota->onClick = [this](QObject*) { b_NumeroNotaClick(); };
    DBEditNotaFiscal->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b_NumeroNota->isVisibleTo(this)) return;
        key = 0;
        b_NumeroNotaClick();
    };
    DBEdit10ChaveAcesso->onExit = [this](QObject*) { DBEdit10ChaveAcessoExit(); };
    DBEditBaseCalculo->onEnter = [this](QObject*) { DBEditBaseCalculoEnter(); };
    DBEditValor->onEnter = [this](QObject*) { DBEditValorEnter(); };
    DBEditCategoria->onExit = [this](QObject*) { DBEditCategoriaExit(); };
    DBEditCategoriaComplemento->onExit = [this](QObject*) { DBEditCategoriaComplementoExit(); };
    const auto enterClica = [](ui::SpeedButton* b) {
        return [b](QObject*, QChar& key) {
            if (key != QChar('\r')) return;
            key = QChar();
            b->click();
        };
    };
    DBEditCategoria->onKeyPress = enterClica(b_CategoriaEntrada);
    DBEditCategoriaComplemento->onKeyPress = enterClica(btnCategoriaComplemento);
    b_CategoriaEntrada->onClick = [this](QObject*) { b_CategoriaEntradaClick(); };
    btnCategoriaComplemento->onClick = [this](QObject*) { btnCategoriaComplementoClick(); };
    b_adicionaEspecie->onClick = [this](QObject*) { b_adicionaEspecieClick(); };
    b_alteraEspecie->onClick = [this](QObject*) { b_alteraEspecieClick(); };
    b_excluiEspecie->onClick = [this](QObject*) { b_excluiEspecieClick(); };
    B_Sair->onClick = [this](QObject*) { B_SairClick(); };
    onCloseQuery = [this](ui::Form&, bool& podeFechar) { FormCloseQuery(podeFechar); };

    F_EspecieComplemento = new TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(*this);
    finishCreate();
    // The database builds the incoming note behind the row and spreads the Funrural, in the save's transaction.
    OnCommit = [this](quint8 operacao) {
        if (operacao != 0) return;
        db::Connection& c = conexao();
        const QVariant acerto = Q_NotaAcerto->fieldByName("ID_ACERTO").value();
        c.execute("BEGIN KORVA_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL(:p_id_acerto, :p_id_acerto_nota_fiscal); END;",
                  {{"p_id_acerto", acerto}, {"p_id_acerto_nota_fiscal", idNota()}});
        c.execute("BEGIN KORVA_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:p_id_acerto); END;", {{"p_id_acerto", acerto}});
    };
}

TF_ItemFaturamentoDetalheNotasFiscais::~TF_ItemFaturamentoDetalheNotasFiscais() {
    delete F_EspecieComplemento;
    runDestroy();
    for (db::DataSource* d : {DS_NotaAcerto, DS_AcertoEspecieComplemento, DS_documentoFiscal}) delete d;
    Q_NotaAcerto->updateObject = nullptr;
    Q_AcertoEspecieComplemento->updateObject = nullptr;
    delete UPD_NotaAcerto;
    delete UpdateSQLAcertoEspecieComplemento;
    // registerDataSet only lists the window's queries: they are its own to free.
    for (db::Query* q : {Q_NotaAcerto, Q_AcertoEspecieComplemento, Q_documentoFiscal, Q_NotaFiscal}) delete q;
}

int TF_ItemFaturamentoDetalheNotasFiscais::indiceTipo() const {
    return calculo::indiceDoTipoNota(Q_NotaAcerto->fieldByName("TIPO_NOTA").asString());
}

double TF_ItemFaturamentoDetalheNotasFiscais::idNota() const {
    return Q_NotaAcerto->fieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
}

bool TF_ItemFaturamentoDetalheNotasFiscais::emEdicao() const {
    return Q_NotaAcerto->state() == db::DataSetState::Edit || Q_NotaAcerto->state() == db::DataSetState::Insert;
}

calculo::CamposNotaAcerto TF_ItemFaturamentoDetalheNotasFiscais::campos() const {
    db::Query& q = *Q_NotaAcerto;
    calculo::CamposNotaAcerto n;
    n.tipoNota = q.fieldByName("TIPO_NOTA").asString();
    n.complemento = n.tipoNota == QLatin1String("C") ? 1 : 0;
    n.modelo = q.fieldByName("MODELO_DOCUMENTO_FISCAL").isNull() ? 4 : int(q.fieldByName("MODELO_DOCUMENTO_FISCAL").asInteger());
    n.especie = q.fieldByName("ESPECIE").asString();
    n.serie = q.fieldByName("SERIE").asString();
    n.numeroNota = q.fieldByName("NUMERO_NOTA").isNull() ? QString() : QString::number(q.fieldByName("NUMERO_NOTA").asInteger());
    n.chaveAcesso = q.fieldByName("CHAVE_ACESSO").asString();
    n.valor = q.fieldByName("VALOR").asFloat();
    n.baseIcms = q.fieldByName("BASE_ICMS").asFloat();
    n.aliquotaIcms = q.fieldByName("ALIQUOTA_ICMS").asFloat();
    n.dataEmissao = q.fieldByName("DATA_EMISSAO").asDateTime().date();
    n.dataEntrada = q.fieldByName("DATA_ENTRADA").asDateTime().date();
    n.categoriaComplemento = q.fieldByName("CATEGORIA_COMPLEMENTO").value();
    return n;
}

void TF_ItemFaturamentoDetalheNotasFiscais::escreveCampos(const calculo::CamposNotaAcerto& n) {
    if (!emEdicao()) return;
    db::Query& q = *Q_NotaAcerto;
    const auto muda = [&q](const char* campo, const QVariant& v) {
        db::Field& f = q.fieldByName(campo);
        if (f.value() != v || f.isNull() != v.isNull()) f.setValue(v);
    };
    muda("TIPO_NOTA", n.tipoNota);
    muda("MODELO_DOCUMENTO_FISCAL", double(n.modelo));
    muda("ESPECIE", n.especie);
    muda("SERIE", n.serie);
    muda("NUMERO_NOTA", n.numeroNota.isEmpty() ? QVariant() : QVariant(n.numeroNota.toDouble()));
    muda("CHAVE_ACESSO", n.chaveAcesso.isEmpty() ? QVariant() : QVariant(n.chaveAcesso));
    muda("VALOR", n.valor);
    muda("BASE_ICMS", n.baseIcms);
    muda("ALIQUOTA_ICMS", n.aliquotaIcms);
    muda("DATA_EMISSAO", n.dataEmissao.isValid() ? QVariant(n.dataEmissao) : QVariant());
    muda("DATA_ENTRADA", n.dataEntrada.isValid() ? QVariant(n.dataEntrada) : QVariant());
    muda("CATEGORIA_COMPLEMENTO", n.categoriaComplemento);
}

void TF_ItemFaturamentoDetalheNotasFiscais::aplicaControles() {
    const calculo::ControlesNotaAcerto& c = controles;
    for (ui::DBEdit* e : {DBEditNotaFiscal, DBEditSerie, DBEditAliquota, DBEditBaseCalculo, DBEditValor})
        somenteLeitura(e, c.valoresSomenteLeitura);
    b_NumeroNota->setVisible(c.botaoNotaProdutor);
    GroupBoxEspecies->setVisible(c.gradeEspecies);
    GroupBoxEspecies->setTitle(c.tituloGrade);
    PanelCategoria->setVisible(c.categoriaPropria);
    PanelCategoriaComplemento->setVisible(c.categoriaComplemento);
    PanelIcms->setVisible(c.painelIcms);
    PanelDatas->setVisible(c.datas);
    PanelChave->setVisible(c.chaveVisivel);
    DBEdit10ChaveAcesso->setEnabled(c.chaveHabilitada && c.numeroSerieChaveHabilitados);
    DBEditEspecie->setEnabled(c.especieHabilitada);
    DBEditNotaFiscal->setEnabled(c.numeroSerieChaveHabilitados);
    DBEditSerie->setEnabled(c.numeroSerieChaveHabilitados);
    DBLookupComboBox1->setEnabled(c.modeloHabilitado);
}

void TF_ItemFaturamentoDetalheNotasFiscais::reabreEspecies() {
    db::Query& q = *Q_AcertoEspecieComplemento;
    q.close();
    q.paramByName("id_acerto").setValue(Q_NotaAcerto->fieldByName("ID_ACERTO").value());
    q.paramByName("id_acerto_nota_fiscal").setAsFloat(idNota());
    q.open();
    somaQuantidade_ = 0;
    somaValor_ = 0;
    for (q.first(); !q.eof(); q.next()) {
        somaQuantidade_ += q.fieldByName("QUANTIDADE").asFloat();
        somaValor_ += q.fieldByName("VALOR_TOTAL").asFloat();
    }
    q.first();
    lblTotalQuantidade->setText(QString::number(somaQuantidade_));
    lblTotalValor->setText(db::formatFloat("##,###,##0.00", somaValor_));
}

[[noreturn]] void TF_ItemFaturamentoDetalheNotasFiscais::recusa(const QString& mensagem, QWidget* foco) {
    ui::showMessage(mensagem, ui::MessageKind::Warning, QStringLiteral("Atenção"));
    if (foco && foco->isEnabled()) foco->setFocus();
    ui::silentAbort();
}

// --- Opening and kind ------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheNotasFiscais::FormShow() {
    TF_DetailGrid5::FormShow();
    saindo = false;
    notaGravada = false;
    const bool consulta = Q_NotaAcerto->state() == db::DataSetState::Edit;
    HabilitaControles(this, !consulta);
    B_Sair->setEnabled(true);
    Q_documentoFiscal->close();
    Q_documentoFiscal->open();
    DBLookupComboBox1->reloadList();
    if (Q_NotaAcerto->state() == db::DataSetState::Insert) {
        // An own note takes the category typed in the settlement window.
        TF_FaturamentoDetalhe& doc = janela_.documento();
        const QString categoria = doc.edtCategoriaEntrada->text().trimmed();
        Q_NotaAcerto->fieldByName("CATEGORIA_NOTA_PROPRIA").setValue(categoria.isEmpty() ? QVariant()
                                                                                          : QVariant(categoria.toDouble()));
        Q_NotaAcerto->fieldByName("DESCRICAO_CATEGORIA").setValue(doc.lblDescricaoCategoria->text());
        cxDBRadioTipoNotaClick();
    } else {
        controles = {};
        controles.tituloGrade = GroupBoxEspecies->title();
    }
    reabreEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::cxDBRadioTipoNotaClick() {
    if (!emEdicao()) return;
    TF_FaturamentoDetalhe& doc = janela_.documento();
    calculo::ContextoNotaAcerto ctx;
    ctx.dataEmissao = doc.cxDateEdit1->date();
    ctx.dataEntrada = doc.cxDateEdit2->date();
    ctx.categoriaComplemento =
        conexao().scalar("SELECT CATEGORIA_COMPLEMENTO FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                         {{"E", doc.empresaAtual()}});
    ctx.proximoNumero = [&doc](QString& especie, QString& serie, QString& numero) {
        const TNotaEntrada p = doc.proximoNumeroNotaEntradaEspecieSerie();
        especie = p.especie;
        serie = p.serie;
        numero = QString::number(qint64(p.numero_nota));
    };
    calculo::CamposNotaAcerto n = campos();
    const int indice = calculo::indiceDoTipoNota(n.tipoNota);
    controles = calculo::aplicaTipoNota(n, indice, ctx, true);
    escreveCampos(n);
    aplicaControles();
    if (indice == 1) {
        try {
            DBEditCategoriaComplementoExit();
        } catch (...) {
            // The default category is a convenience: the note keeps whatever category it had.
        }
    }
    if (PanelCategoria->isVisibleTo(this) && DBEditCategoria->isEnabled())
        DBEditCategoria->setFocus();
    else
        DBEditNotaFiscal->setFocus();
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBLookupComboBox1CloseUp() {
    if (!emEdicao()) return;
    calculo::CamposNotaAcerto n = campos();
    calculo::aplicaModelo(n, controles, indiceTipo(), chaveNotaProdutor);
    escreveCampos(n);
    aplicaControles();
    if (n.modelo == 5 && (indiceTipo() == 0 || indiceTipo() == 1) && DBEdit10ChaveAcesso->isEnabled())
        DBEdit10ChaveAcesso->setFocus();
}

// --- Producer note, key and values ----------------------------------------------------------------------

void TF_ItemFaturamentoDetalheNotasFiscais::b_NumeroNotaClick() {
    if (!emEdicao()) return;
    TF_FaturamentoDetalhe& doc = janela_.documento();
    const qint64 ordem = qint64(doc.ordemAtual());
    TF_PesquisaGlobal5 dlg;
    // Values as money; the number with the company's document mask where the country asks for it.
    dlg.Query->afterOpen = [&doc](db::Query& l) {
        if (db::Field* f = l.findField("Valor Total")) f->setDisplayFormat("##,###,##0.00");
        if (ValorConfiguracao("CODIGO_PAIS_EMPRESA").toInt() != 5860) return;
        db::Query& p = *doc.Q_NotaEntradaParametro;
        const QString mascara = p.active() && !p.isEmpty() ? p.fieldByName("MASCARA_NUMERO_DOCUMENTO").asString() : QString();
        if (db::Field* n = l.findField("Nota Fiscal"); n && !mascara.isEmpty()) {
            n->setDisplayFormat(mascara);
            n->setEditMask(mascara);
        }
    };
    const QVariant escolhida = dlg.Open(
        QString("SELECT N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota Fiscal\", "
                "TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"Data Emissão\", TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') \"Data "
                "Entrada\", N.VALOR_TOTAL \"Valor Total\", NVL(N.MODELO_DOCUMENTO_FISCAL, 4) \"Modelo Documento\", "
                "N.ID_NOTA_FISCAL_PRODUTOR \"ID\" FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = %1 "
                "AND NVL(N.COMPLEMENTO, 0) = 0 AND NVL(N.ESPECIE, ' ') <> 'GTA' AND NOT EXISTS (SELECT 1 FROM "
                "KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR) ORDER BY 1")
            .arg(ordem),
        8, 1, 2, pgWordSearch);
    db::Query& q = *Q_NotaAcerto;
    if (num(escolhida) == 0) {
        for (const char* c : {"NUMERO_NOTA", "ESPECIE", "SERIE"}) q.fieldByName(c).clear();
        for (const char* c : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) q.fieldByName(c).setAsFloat(0);
        return;
    }
    db::Query& p = *Q_NotaFiscal;
    p.close();
    p.paramByName("id_nota_fiscal_produtor").setValue(escolhida);
    p.open();
    if (p.isEmpty()) return;
    q.fieldByName("ID_NOTA_FISCAL_PRODUTOR").setValue(escolhida);
    q.fieldByName("NUMERO_NOTA").setValue(p.fieldByName("NOTAFISCAL").value());
    q.fieldByName("SERIE").setValue(p.fieldByName("SERIE").value());
    q.fieldByName("BASE_ICMS").setValue(p.fieldByName("BASE_CALCULO_ICMS").value());
    q.fieldByName("ALIQUOTA_ICMS").setValue(p.fieldByName("ALIQUOTA_ICMS").value());
    q.fieldByName("VALOR").setValue(p.fieldByName("VALOR_TOTAL").value());
    q.fieldByName("ESPECIE").setValue(p.fieldByName("ESPECIE").value());
    q.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(p.fieldByName("MODELO_DOCUMENTO_FISCAL").value());
    q.fieldByName("DATA_EMISSAO").setValue(p.fieldByName("DATA_EMISSAO").value());
    q.fieldByName("DATA_ENTRADA").setValue(p.fieldByName("DATA_ENTRADA").value());
    chaveNotaProdutor = p.fieldByName("CHAVE_ACESSO").asString().trimmed();
    controles.modeloHabilitado = true;
    DBLookupComboBox1CloseUp();
}

// The key as typed, without the separators its mask shows.
QString TF_ItemFaturamentoDetalheNotasFiscais::chaveDigitada() const {
    static const QRegularExpression separadores(QStringLiteral("[-./]"));
    return DBEdit10ChaveAcesso->text().remove(separadores);
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEdit10ChaveAcessoExit() {
    if (!emEdicao()) return;
    calculo::CamposNotaAcerto n = campos();
    const QString erro = calculo::aplicaChaveDigitada(n, chaveDigitada());
    if (!erro.trimmed().isEmpty()) {
        ui::showMessage(erro, ui::MessageKind::Error);
        DBEdit10ChaveAcesso->setFocus();
        ui::silentAbort();
    }
    escreveCampos(n);
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditBaseCalculoEnter() {
    db::Field& f = Q_NotaAcerto->fieldByName("BASE_ICMS");
    if (!emEdicao() || f.asFloat() != 0 || indiceTipo() == 0) return;
    f.setAsFloat(janela_.documento().vValorsugeridoNFComplemento(Q_NotaAcerto->fieldByName("ID_ACERTO").asFloat()));
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditValorEnter() {
    db::Field& f = Q_NotaAcerto->fieldByName("VALOR");
    if (!emEdicao() || f.asFloat() != 0 || indiceTipo() == 0) return;
    f.setAsFloat(janela_.documento().vValorsugeridoNFComplemento(Q_NotaAcerto->fieldByName("ID_ACERTO").asFloat()));
}

// --- Categories ------------------------------------------------------------------------------------------

// The entry categories offered: the visible active ones with their complement flag, or the active complement
// categories; filtered to one category and opened, or left unopened for the lookup dialog's text.
db::Query* TF_ItemFaturamentoDetalheNotasFiscais::consultaCategoria(double categoria, bool complemento) {
    auto* q = new db::Query(db::defaultDatabase());
    QString sql = complemento ? "SELECT NVL(SEQUENCIAL_CATEGORIA_ENTRADA, CATEGORIA) \"Código\", DESCRICAO \"Descrição\" "
                                "FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE NVL(NOTA_COMPLEMENTO, 0) = 1 AND NVL(ATIVA, 0) = 1"
                              : "SELECT NVL(SEQUENCIAL_CATEGORIA_ENTRADA, CATEGORIA) \"Código\", DESCRICAO \"Descrição\", "
                                "NVL(NOTA_COMPLEMENTO, 0) \"Categoria NF Complemento\" FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA "
                                "WHERE NVL(VISIBILIDADE, 'F') = 'F' AND NVL(ATIVA, 0) = 1";
    if (categoria != 0) sql += " AND NVL(SEQUENCIAL_CATEGORIA_ENTRADA, CATEGORIA) = :CATEGORIA";
    q->setSql(sql);
    if (categoria != 0) {
        q->paramByName("CATEGORIA").setAsFloat(categoria);
        q->open();
    }
    return q;
}

db::Query* TF_ItemFaturamentoDetalheNotasFiscais::qPesquisaCategoriaEntrada(double categoria) {
    return consultaCategoria(categoria, false);
}

db::Query* TF_ItemFaturamentoDetalheNotasFiscais::qPesquisaCategoriaComplemento(double categoria) {
    return consultaCategoria(categoria, true);
}

// Leaving a category edit: the category's description, empty when it is not offered.
void TF_ItemFaturamentoDetalheNotasFiscais::descreveCategoria(bool complemento) {
    const double categoria =
        Q_NotaAcerto->fieldByName(complemento ? "CATEGORIA_COMPLEMENTO" : "CATEGORIA_NOTA_PROPRIA").asFloat();
    if (!emEdicao() || categoria == 0) return;
    std::unique_ptr<db::Query> q(consultaCategoria(categoria, complemento));
    Q_NotaAcerto->fieldByName(complemento ? "DESC_CATEGORIA_COMPLEMENTO" : "DESCRICAO_CATEGORIA")
        .setValue(q->isEmpty() ? QString() : q->fieldByName("Descrição").asString());
}

// A category button: the lookup over the offered categories, the chosen one described.
void TF_ItemFaturamentoDetalheNotasFiscais::escolheCategoria(bool complemento) {
    ui::SpeedButton* botao = complemento ? btnCategoriaComplemento : b_CategoriaEntrada;
    if (!botao->isEnabled() || !emEdicao()) return;
    (complemento ? DBEditCategoriaComplemento : DBEditCategoria)->setFocus();
    std::unique_ptr<db::Query> lista(consultaCategoria(0, complemento));
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open(lista->sql().text(), 1, complemento ? 2 : 3, 2, pgSingle);
    if (num(v) == 0) return;
    Q_NotaAcerto->fieldByName(complemento ? "CATEGORIA_COMPLEMENTO" : "CATEGORIA_NOTA_PROPRIA").setValue(v);
    descreveCategoria(complemento);
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaExit() { descreveCategoria(false); }
void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaComplementoExit() { descreveCategoria(true); }
void TF_ItemFaturamentoDetalheNotasFiscais::b_CategoriaEntradaClick() { escolheCategoria(false); }
void TF_ItemFaturamentoDetalheNotasFiscais::btnCategoriaComplementoClick() { escolheCategoria(true); }

// --- Species lines ---------------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheNotasFiscais::b_adicionaEspecieClick() {
    if (!b_adicionaEspecie->isEnabled()) return;
    // The line references the note: the first line writes the note row (its checks run) and keeps editing it.
    if (!notaGravada && emEdicao()) {
        gravaNota();
        Q_NotaAcerto->edit();
        notaGravada = true;
    }
    reabreEspecies();
    F_EspecieComplemento->NovoRegistro(*Q_AcertoEspecieComplemento);
    reabreEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_alteraEspecieClick() {
    if (!b_alteraEspecie->isEnabled() || Q_AcertoEspecieComplemento->isEmpty()) return;
    F_EspecieComplemento->AlteraRegistro(*Q_AcertoEspecieComplemento);
    reabreEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_excluiEspecieClick() {
    if (!b_excluiEspecie->isEnabled() || Q_AcertoEspecieComplemento->isEmpty()) return;
    int retorno = 0;
    F_EspecieComplemento->ExcluiRegistro(*Q_AcertoEspecieComplemento, true, retorno);
    reabreEspecies();
}

bool TF_ItemFaturamentoDetalheNotasFiscais::ConfereValorEspecies() {
    const QString aviso = calculo::confereValorEspeciesNota(campos(), !Q_AcertoEspecieComplemento->isEmpty(), somaValor_,
                                                           GroupBoxEspecies->title());
    if (aviso.isEmpty()) return true;
    ui::showMessage(aviso, ui::MessageKind::Warning, QStringLiteral("Atenção"));
    return false;
}

// --- Saving and closing ----------------------------------------------------------------------------------

void TF_ItemFaturamentoDetalheNotasFiscais::Q_NotaAcertoBeforePost(db::Query& q) {
    db::Connection& c = conexao();
    const double empresa = janela_.documento().empresaAtual();
    calculo::NotaAcerto n;
    n.id = q.fieldByName("ID_ACERTO_NOTA_FISCAL").asFloat();
    n.idAcerto = q.fieldByName("ID_ACERTO").asFloat();
    n.tipoNota = q.fieldByName("TIPO_NOTA").asString();
    n.idNotaFiscalProdutor = q.fieldByName("ID_NOTA_FISCAL_PRODUTOR").value();
    n.numero = q.fieldByName("NUMERO_NOTA").asFloat();
    n.especie = q.fieldByName("ESPECIE").asString();
    n.serie = q.fieldByName("SERIE").asString();
    n.valor = q.fieldByName("VALOR").asFloat();
    n.aliquotaIcms = q.fieldByName("ALIQUOTA_ICMS").value();
    n.categoriaComplemento = q.fieldByName("CATEGORIA_COMPLEMENTO").value();
    try {
        calculo::validaNotaAcerto(c, empresa, n);
    } catch (const calculo::Recusa& r) {
        recusa(r.texto());
    }
    q.fieldByName("ALIQUOTA_ICMS").setValue(n.aliquotaIcms);
    q.fieldByName("CATEGORIA_COMPLEMENTO").setValue(n.categoriaComplemento);

    calculo::NotaTerceiro nota;
    nota.tipoNota = n.tipoNota;
    nota.especie = n.especie;
    nota.chave = q.fieldByName("CHAVE_ACESSO").asString();
    nota.modelo = q.fieldByName("MODELO_DOCUMENTO_FISCAL").isNull() ? 4 : int(q.fieldByName("MODELO_DOCUMENTO_FISCAL").asInteger());
    nota.serie = n.serie;
    nota.numero = n.numero;
    nota.dataEmissao = DataEmissao->date().isValid() ? DataEmissao->date() : q.fieldByName("DATA_EMISSAO").asDateTime().date();
    nota.idPropriedade = janela_.acerto().fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    nota.codigoEmpresa = empresa;
    chave_.modoGerenciador = buscarMensageiro(int(empresa)) == QLatin1String("M");
    if (!chave_.distribuicao)
        chave_.distribuicao = [empresa](const QString&, const QString& chave) {
            std::unique_ptr<ComponenteFiscal> componente = criarComponenteNFe(int(empresa));
            const QString orgao = conexao()
                                      .scalar("SELECT CODIGO_ORGAO_SEFAZ FROM KORVA_MAT.ESTADO WHERE UF = :UF",
                                              {{"UF", componente->UF}})
                                      .toString();
            return componente->ConsultarDistribuicaoDFeChave(orgao, componente->CNPJ, chave);
        };
    try {
        chave_.verifica(c, nota);
    } catch (const calculo::Recusa& r) {
        const bool informacao = r.texto().startsWith(QLatin1String("A chave de acesso deve ser informada"));
        ui::showMessage(r.texto(), informacao ? ui::MessageKind::Information : ui::MessageKind::Error);
        ui::silentAbort();
    }
}

void TF_ItemFaturamentoDetalheNotasFiscais::gravaNota() {
    if (Q_NotaAcerto->state() == db::DataSetState::Browse) Q_NotaAcerto->edit();
    Grava();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_GravaClick() {
    ExecutaOnExit();
    if (!ConfereValorEspecies()) return;
    const QString recusada =
        calculo::recusaGravacaoNota(campos(), !Q_AcertoEspecieComplemento->isEmpty(), somaValor_, GroupBoxEspecies->title());
    if (!recusada.isEmpty()) {
        ui::showMessage(recusada, ui::MessageKind::Error);
        ui::silentAbort();
    }
    db::Query& q = *Q_NotaAcerto;
    db::Database* base = q.database();
    // The producer note takes the model, key and kind settled here, in the note's own transaction.
    if (!base->inTransaction()) base->startTransaction();
    try {
        if (!q.fieldByName("ID_NOTA_FISCAL_PRODUTOR").isNull())
            calculo::atualizaNotafiscalProdutor(conexao(), q.fieldByName("ID_NOTA_FISCAL_PRODUTOR").asFloat(),
                                                q.fieldByName("MODELO_DOCUMENTO_FISCAL").asFloat(),
                                                PanelChave->isVisibleTo(this) ? chaveDigitada().trimmed() : QString(),
                                                q.fieldByName("ESPECIE").asString());
        gravaNota();
    } catch (...) {
        if (base->inTransaction()) base->rollback();
        throw;
    }
    closeForm();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_SairClick() {
    if (emEdicao()) Q_NotaAcerto->cancel();
    Q_NotaAcerto->cancelUpdates();
    saindo = true;
    closeForm();
}

void TF_ItemFaturamentoDetalheNotasFiscais::FormCloseQuery(bool& canClose) {
    if (saindo) return;
    if (!ConfereValorEspecies()) {
        canClose = false;
        return;
    }
    if (indiceTipo() == 0) {
        TDetailGridBase::FormCloseQuery(canClose);
        return;
    }
    // A complement or own note still being edited (the first species line wrote it and put it back in edit)
    // is written again with its final species lines.
    if (emEdicao()) {
        try {
            gravaNota();
        } catch (...) {
            canClose = false;
            throw;
        }
    }
}

// --- The detail window's command -------------------------------------------------------------------------

namespace calculo {

namespace {
// The key-check memory lives as long as the detail window.
class MemoriaChaveAcesso : public QObject {
  public:
    explicit MemoriaChaveAcesso(QObject* dono) : QObject(dono) { setObjectName("MemoriaChaveAcesso"); }
    VerificacaoChaveAcesso verificacao;
};

VerificacaoChaveAcesso& memoriaChave(TF_ItemFaturamentoDetalhe& janela) {
    auto* m = janela.findChild<MemoriaChaveAcesso*>("MemoriaChaveAcesso", Qt::FindDirectChildrenOnly);
    if (!m) m = new MemoriaChaveAcesso(&janela);
    return m->verificacao;
}
}  // namespace

void IncluiNotaAcerto(TF_ItemFaturamentoDetalhe& janela) {
    if (janela.VerificaAcertoEncerrado()) ui::silentAbort();
    if (!janela.Q_LotesAbatidos->active() || janela.Q_LotesAbatidos->isEmpty()) {
        ui::showMessage(QStringLiteral("Atenção! Informe os Lotes Abatidos do Acerto!"), ui::MessageKind::Warning,
                        QStringLiteral("Atenção"));
        return;
    }
    QVariant nota;
    janela.entreContribuicoes(
        [&] {
            TF_ItemFaturamentoDetalheNotasFiscais editor(janela, memoriaChave(janela));
            editor.Q_NotaAcerto->close();
            editor.Q_NotaAcerto->paramByName("ID_ACERTO_NOTA_FISCAL").setAsFloat(-1);
            editor.Q_NotaAcerto->open();
            editor.NovoRegistro(*editor.Q_NotaAcerto);
            if (editor.Q_NotaAcerto->active() && !editor.Q_NotaAcerto->isEmpty())
                nota = editor.Q_NotaAcerto->fieldByName("ID_ACERTO_NOTA_FISCAL").value();
        },
        [&] {
            db::Query& notas = *janela.Q_AcertoNotaFiscal;
            notas.close();
            notas.open();
            if (!nota.isNull()) notas.locate("ID_ACERTO_NOTA_FISCAL", nota);
        });
    db::Query& acerto = janela.acerto();
    if (acerto.fieldByName("DEVOLUCAO_FINANCEIRA").isNull() && F_FaturamentoEntrada) {
        if (acerto.state() == db::DataSetState::Browse) acerto.edit();
        acerto.fieldByName("DEVOLUCAO_FINANCEIRA").setValue(F_FaturamentoEntrada->parametroMateriais("DEVOLUCAO_FINANCEIRA_DEFAULT"));
    }
}

}  // namespace calculo
