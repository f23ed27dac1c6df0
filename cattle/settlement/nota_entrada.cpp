#include "cattle/settlement/nota_entrada.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cattle/settlement/arquivo_frete.h"
#include "cattle/settlement/nota_entrada_detalhe.h"
#include "edoc/records/nfe.h"
#include "framework/global_form.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/text_printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_NotaEntrada* F_NotaEntrada = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The browse rows; the marker takes the filter of the kind of note listed.
const char* kSqlNotas =
    "SELECT * FROM (SELECT * FROM (\n"
    "SELECT NE.*, F.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR, F.CGC AS CGC_FORNECEDOR, F.CGC_MATRIZ,\n"
    "       F.ID_ENTIDADE, SUBSTR(C.DESCRICAO, 1, 40) AS NOME_CATEGORIA, C.FRETE AS EH_FRETE,\n"
    "       I.DESCRICAO AS DESCRICAO_INDICE, T.RAZAO_SOCIAL AS RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       P.DESCRICAO AS \"Propriedade Rural\", EP.DESCRICAO AS DESCRICAO_EMPENHO,\n"
    "       OC.DESCRICAO AS DESCRICAO_OBJETO_CUSTO, EN.NOME AS NOME_PECUARISTA_ORDEM_COMPRA,\n"
    "       CP.DESCRICAO AS DESC_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO, TRUNC(NE.DATA_EMISSAO) AS EMISSAO,\n"
    "       TRUNC(NE.DATA_ENTRADA) AS ENTRADA,\n"
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_PEC.ITEM_ESPECIE_NOTA IE\n"
    "                          WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA) THEN 1 ELSE 0 END\n"
    "         AS AUTOMATICA\n"
    "  FROM KORVA_MAT.NOTA_ENTRADA NE\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.CATEGORIA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = NE.CODIGO_INDICE\n"
    "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KORVA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = NE.CODIGO_EMPENHO\n"
    "  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = NE.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = NE.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
    "         ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NE.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    " WHERE NE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NE.SEQUENCIAL_NOTA_ENTRADA > 0\n"
    "   AND NE.CODIGO_FORNECEDOR > 0 AND NE.ORIGEM IN ('F', 'E')\n"
    ") /*FILTRO*/\n"
    ")";

// Columns the browser stores; the insert also writes SENHA and USO_INTERNO.
const QStringList kColunasNota = {
    "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "NOTA_ENTRADA", "SERIE", "ESPECIE", "DATA_EMISSAO", "DATA_ENTRADA",
    "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "DESCONTOS", "TOTAL_PRODUTOS", "NOTA_SAIDA", "ORIGEM", "CONFERIDA",
    "ALIQUOTA_ICMS", "ISENTOS_ICMS", "OUTRAS_ICMS", "BASE_IPI", "ALIQUOTA_IPI", "VALOR_IPI", "ISENTOS_IPI",
    "OUTRAS_IPI", "OBSERVACOES", "FRETE", "SITUACAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_OBJETO_CUSTO",
    "CODIGO_EMPENHO", "DOCUMENTO", "SEQUENCIAL_TRANSPORTADORA", "ID_PROPRIEDADE_RURAL", "ESPECIE_VOLUMES",
    "PESO_BRUTO", "PESO_LIQUIDO", "COMPLEMENTO", "TIPO", "OBSERVACOES_ADICIONAIS", "IMPRESSAO_BASE_ICMS",
    "PLACA_VEICULO", "UF_PLACA", "UF", "NUMERO_COMPLEMENTO", "ID_ORDEM_COMPRA_GADO", "CODIGO_INDICE",
    "TIPO_FRETE", "NUMERO_LOTE", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ACERTO_PESSOA_JURIDICA"};

// How a column is written: 0 for a null amount, 'N'/'F' defaults, the state trimmed, dates without time.
QString valorGravado(const QString& c, bool insercao) {
    static const QStringList zeroSempre = {"TOTAL_PRODUTOS", "ALIQUOTA_ICMS", "ISENTOS_ICMS", "OUTRAS_ICMS",
                                           "BASE_IPI",       "ALIQUOTA_IPI", "VALOR_IPI",    "ISENTOS_IPI",
                                           "OUTRAS_IPI",     "FRETE"};
    if (zeroSempre.contains(c) || (!insercao && (c == "VALOR_TOTAL" || c == "DESCONTOS")))
        return QString("NVL(:%1, 0)").arg(c);
    if (c == "CONFERIDA") return "NVL(:CONFERIDA, 'N')";
    if (c == "SITUACAO") return "NVL(:SITUACAO, 'F')";
    if (c == "UF") return "TRIM(:UF)";
    if (insercao && (c == "DATA_EMISSAO" || c == "DATA_ENTRADA")) return QString("TRUNC(:%1)").arg(c);
    return ":" + c;
}

QString sqlInsercao() {
    QStringList valores;
    for (const QString& c : kColunasNota) valores << valorGravado(c, true);
    return "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SENHA, USO_INTERNO, " +
           kColunasNota.join(", ") + ")\nVALUES (:SEQUENCIAL_NOTA_ENTRADA, :SENHA, :USO_INTERNO, " +
           valores.join(", ") + ")";
}

QString sqlAlteracao() {
    QStringList pares;
    for (const QString& c : kColunasNota) pares << c + " = " + valorGravado(c, false);
    return "UPDATE KORVA_MAT.NOTA_ENTRADA SET " + pares.join(", ") +
           "\n WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA";
}

// The ids of the grid's selected rows into id list key 0 (the current row is kept).
QList<int> selecionadas(TF_NotaEntrada& j) {
    QList<int> ids;
    db::Query& q = *j.MainTable;
    const db::Bookmark atual = q.bookmark();
    for (db::Bookmark b : j.DBGrid1->selectedRows()) {
        if (!q.bookmarkValid(b)) continue;
        q.gotoBookmark(b);
        ids << int(q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
    }
    if (q.bookmarkValid(atual)) q.gotoBookmark(atual);
    return ids;
}

void preencheClausulaIn(const QList<int>& ids) {
    LimpaClausulaIn(0);
    for (int id : ids) InsereClausulaIn(0, id);
}

}  // namespace

double EvitaMilharZerado(double numero) {
    const QString texto = QString::number(qint64(numero));
    if (texto.size() > 6 && texto.right(6).toLongLong() == 0) return numero + 1;
    return numero;
}

TF_NotaEntrada::GeradorNFe& TF_NotaEntrada::geradorNFe() {
    static GeradorNFe gerador = [](TF_NotaEntrada& janela, int sequencial) {
        auto* nfe = new TF_NFe(&janela);
        F_NFe = nfe;
        struct Libera {
            TF_NFe* f;
            ~Libera() {
                if (F_NFe == f) F_NFe = nullptr;
                delete f;
            }
        } libera{nfe};
        nfe->show();
        TNronf lista{};
        lista[0] = sequencial;
        nfe->gerarNFe(lista, 1, "FE", -1, 1);
    };
    return gerador;
}

TF_NotaEntrada::TF_NotaEntrada(QWidget* owner) : TF_EntryGrid5(owner, "F_NotaEntrada") {
    F_NotaEntrada = this;
    setCaption("Nota Fiscal de Entrada");
    B_Pesquisa_Principal->setVisible(true);
    B_Pesquisa_Principal->setCaption("F&rete");
    B_Pesquisa_Principal->onClick = [this](QObject*) { B_Pesquisa_PrincipalClick(); };
    if (auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout())) {
        SpeedButton2 = CriaBotaoBarra(ToolBar1, barra, "SpeedButton2", "&Cancela Nota", "Cancela o registro corrente");
        SpeedButton2->setFixedSize(90, 26);
        AlargaAoTexto(SpeedButton2);  // the bold caption may need more than the bar's width
        barra->removeWidget(SpeedButton2);
        barra->insertWidget(3, SpeedButton2);
    } else {
        SpeedButton2 = new ui::SpeedButton(ToolBar1, "SpeedButton2", "&Cancela Nota", "Cancela o registro corrente");
    }
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };

    Q_Empresa = new db::Query();
    Q_Empresa->setSql(
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL AS RAZAO_SOCIAL\n"
        "  FROM KORVA_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE\n"
        "   WHERE PE.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND PE.USUARIO = USER AND PE.PERMISSAO = 1) ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_BacMainTable = new db::Query();
    Q_BacMainTable->setSql(kSqlNotas);
    Q_Parametros = new db::Query();
    Q_Parametros->setSql(
        "SELECT P.*, RPAD(UPPER(P.DESCRICAO_FUNRURAL), 8) AS DESCRICAO_FUNRURAL_FORMATADA\n"
        "  FROM KORVA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_ParametroVendas = new db::Query();
    Q_ParametroVendas->setSql("SELECT * FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Tributacao = new db::Query();
    Q_Tributacao->setSql(
        "SELECT T.*, CASE WHEN NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO) = 1 THEN 'ICMS' ELSE 'IPI' END AS TIPO_IMPOSTO_TEXTO\n"
        "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA T\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO) IN (1, 2)");
    Q_Acerto = new db::Query();
    Q_Acerto->setSql(
        "SELECT A.*, E.CODIGO_ENTIDADE AS CODIGO_PROPRIETARIO, E.NOME AS PROPRIETARIO, P.DESCRICAO AS PROPRIEDADE,\n"
        "       P.INSCRICAO_PRODUTOR,\n"
        "       SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS((SELECT MIN(AL.ID_LOTE_ABATE) FROM KORVA_PEC.ACERTO_LOTE AL\n"
        "              WHERE AL.ID_ACERTO = A.ID_ACERTO)), 1, 70) AS NFP\n"
        "  FROM KORVA_PEC.ACERTO A\n"
        "  LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND A.SITUACAO_ACERTO = 'C'");
    montaContextoImpressao();
    // The note's payables of title species 'TIT', as the general list shows them.
    Q_Titulo_Pagar = new db::Query();
    Q_Titulo_Pagar->setSql("SELECT * FROM (" + Q_TituloPagarGeral->sql().text() + ") WHERE CODIGO_ESPECIE = 'TIT'");
    Q_Exportacao = new db::Query();
    Q_Exportacao->setSql(SqlExportacaoFrete());
    RDprint = std::make_unique<report::TextPrinter>();
    RDprint->TamanhoQteLinhas = 66;
    RDprint->TamanhoQteColunas = 80;
    RDprint->FonteTamanhoPadrao = report::Cpp::S10cpp;

    MainTable->setSql(kSqlNotas);
    UPD_MainTable->insertSQL.setText(sqlInsercao());
    UPD_MainTable->modifySQL.setText(sqlAlteracao());
    UPD_MainTable->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    MainTable->afterInsert = [this](db::Query&) { MainTableAfterInsert(); };
    MainTable->beforePost = [this](db::Query&) { MainTableBeforePost(); };
    MainTable->afterScroll = [this](db::Query&) { MainTableAfterScroll(); };
    MainTable->onUpdateError = [](db::Query&, const std::exception& e, db::UpdateKind) -> db::UpdateAction {
        throw std::runtime_error(ui::exceptionText(e).toStdString());
    };
    MainTable->afterOpen = [this](db::Query& q) {
        for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL",
                              "VALOR_IPI", "PESO_BRUTO", "PESO_LIQUIDO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###,##0.00");
        // The dates without their time are dates too.
        for (const char* c : {"EMISSAO", "ENTRADA"})
            if (db::Field* f = q.findField(c)) f->setDataType(db::FieldType::Date);
        MainTableAfterOpen();
    };

    auto* topo = ui::addRow(Corpo);
    DBLookupComboBox1 = ui::labelled(topo, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox1->onCloseUp = [this](QObject*) {
        if (isVisible()) B_LocalizaClick();
    };
    RadioButton1 = new QRadioButton("Serviço", this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Automática", this);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3 = new QRadioButton("Canceladas", this);
    RadioButton3->setObjectName("RadioButton3");
    RbDenegadas = new QRadioButton("Denegadas", this);
    RbDenegadas->setObjectName("RbDenegadas");
    RadioButton1->setChecked(true);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RbDenegadas}) {
        topo->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (!on || !isVisible()) return;
            ui::guard(r, [this] {
                B_LocalizaClick();
                B_Novo->setEnabled(!RadioButton2->isChecked());
            });
        });
    }
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", "Imprimir Somente Espelho");
    topo->addWidget(CheckBox1);

    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("ESPECIE", "Espécie", 50);
    DBGrid1->addColumn("SERIE", "Série", 40);
    DBGrid1->addColumn("NOTA_ENTRADA", "Nota Entrada", 100);
    DBGrid1->addColumn("RAZAO_SOCIAL_FORNECEDOR", "Fornecedor", 240);
    DBGrid1->addColumn("EMISSAO", "Emissão", 80);
    DBGrid1->addColumn("ENTRADA", "Entrada", 80);
    DBGrid1->addColumn("TOTAL_PRODUTOS", "Total Produto", 100);
    DBGrid1->addColumn("VALOR_TOTAL", "Valor Total", 100);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setMultiSelect(true);
    DBGrid1->onDblClick = [this](QObject*) { B_AlteraClick(); };
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
    DBGrid1->onDrawColumnCell = [](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        if (selected && g.hasFocus()) {
            p->setPen(Qt::white);
            return;
        }
        if (linha < 0) return;
        p->setPen(CorNota(g.rowText(linha, "AUTOMATICA").toInt(), g.rowText(linha, "SITUACAO")));
    };
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    finishCreate();
}

TF_NotaEntrada::~TF_NotaEntrada() {
    if (F_NotaEntrada == this) F_NotaEntrada = nullptr;
    DBLookupComboBox1->onCloseUp = nullptr;
    runDestroy();
    delete DS_Empresa;
    delete Q_Empresa;
    delete Q_BacMainTable;
    delete Q_Parametros;
    delete Q_ParametroVendas;
    delete Q_Tributacao;
    delete Q_Acerto;
    delete Q_Titulo_Pagar;
    delete Q_Exportacao;
}

QColor TF_NotaEntrada::CorNota(int automatica, const QString& situacao) {
    if (situacao == "C") return Qt::red;
    if (situacao == "R") return QColor(kCorDenegada & 0xFF, (kCorDenegada >> 8) & 0xFF, (kCorDenegada >> 16) & 0xFF);
    return automatica == 1 ? QColor(Qt::blue) : QColor(Qt::darkGreen);
}

QVariant TF_NotaEntrada::empresa() const {
    const QVariant k = DBLookupComboBox1->keyValue();
    if (k.isValid() && !k.isNull()) return k;
    return empresaInicial.isValid() ? empresaInicial : EmpresaAtual();
}

void TF_NotaEntrada::abreParametros() {
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(empresa());
    Q_Parametros->open();
}

bool TF_NotaEntrada::grupoIcmsConfigurado() {
    abreParametros();
    const db::Field* g = Q_Parametros->findField("SEQUENCIAL_GRUPO_ICMS");
    if (!Q_Parametros->isEmpty() && g && !g->isNull() && g->asFloat() != 0) return true;
    ui::showMessage("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa" +
                        empresa().toString() + ".\rPara continuar faça a parametrização necessária.",
                    ui::MessageKind::Warning, "Atenção");
    return false;
}

void TF_NotaEntrada::FormShow() {
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0), NVL(TIPO_EMISSOR, 0)\n"
        "  FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", EmpresaAtual()}});
    utiliza_nfe = tipo_ambiente = tipo_emissor = 0;
    if (!rs.rows.isEmpty()) {
        utiliza_nfe = rs.rows[0].value(0).toInt();
        tipo_ambiente = rs.rows[0].value(1).toInt();
        tipo_emissor = rs.rows[0].value(2).toInt();
    }
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(empresaInicial.isValid() ? empresaInicial : EmpresaAtual());
    MainTable->paramByName("CODIGO_EMPRESA").setValue(empresa());
    TF_EntryGrid5::FormShow();
    grupoIcmsConfigurado();
    B_Novo->setEnabled(!RadioButton2->isChecked());
    B_LocalizaClick();
    SQL_Exportacao = Q_Exportacao->sql().text();
    SQL_Somas = Q_SomaPesoNotas->sql().text();
    SQL_AcertoFormaPagamento = Q_AcertoFormaPagamento->sql().text();
    SQL_NFP_Acerto = Q_NFPAcerto->sql().text();
    SQL_PautaGadoAcerto = Q_PautaGadoAcerto->sql().text();
    SQL_NFPEspecieAcerto = Q_NFPEspecieAcerto->sql().text();
    tipo_nota = "NE";
    if (notaInicial.isValid()) MainTable->locate("SEQUENCIAL_NOTA_ENTRADA", notaInicial);
    SpeedButton2->setEnabled(MainTable->active() && !MainTable->isEmpty());
}

void TF_NotaEntrada::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->sql().setText(Q_BacMainTable->sql().text());
    QString filtro;
    if (RadioButton1->isChecked())
        filtro = "WHERE AUTOMATICA = 0 AND SITUACAO NOT IN ('C','R')";
    else if (RadioButton2->isChecked())
        filtro = "WHERE AUTOMATICA = 1 AND SITUACAO NOT IN ('C','R')";
    else if (RadioButton3->isChecked())
        filtro = " WHERE SITUACAO = 'C'";
    else
        filtro = " WHERE SITUACAO = 'R'";
    SubstituiNaSQL(*MainTable, "/*FILTRO*/", filtro);
    MainTable->paramByName("CODIGO_EMPRESA").setValue(empresa());
    MainTable->open();
    DBGrid1->clearSelectedRows();
    const QString s = MainTable->isEmpty() ? QString() : MainTable->fieldByName("SITUACAO").asString();
    SpeedButton2->setEnabled(!MainTable->isEmpty() && s != "C" && s != "R");
}

void TF_NotaEntrada::MainTableAfterScroll() {
    if (MainTable->isEmpty()) return;
    const QString s = MainTable->fieldByName("SITUACAO").asString();
    const bool valida = s != "C" && s != "R";
    SpeedButton2->setEnabled(valida);
    B_Exclui->setEnabled(valida);
}

double ProximoNumeroNotaEntrada(double empresa, int utilizaNfe, int tipoAmbiente, const QString& tipoNota) {
    if (utilizaNfe == 1 && tipoAmbiente == 1)
        return conexao()
            .scalar("SELECT KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, NVL(:TIPO, 'NE')) AS NUMERO_NOTA FROM DUAL",
                    {{"CODIGO_EMPRESA", empresa}, {"TIPO", tipoNota}})
            .toDouble();
    const db::ResultSet ven = conexao().select(
        "SELECT NVL(CONTROLA_NUMERACAO_NOTA, 0), ESPECIE_MATERIA_PRIMA, SERIE_MATERIA_PRIMA FROM KORVA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    const int controla = ven.rows.isEmpty() ? 0 : ven.rows[0].value(0).toInt();
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() != "METODO_C" && controla != 0) {
        return conexao()
                   .scalar("SELECT GREATEST(\n"
                           "  NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                           "        AND UPPER(ESPECIE) = UPPER(:ESPECIE) AND SERIE = :SERIE), 0),\n"
                           "  NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                           "        AND ORIGEM IN ('F', 'D') AND UPPER(ESPECIE) = UPPER(:ESPECIE)\n"
                           "        AND SERIE = :SERIE), 0)) FROM DUAL",
                           {{"E", empresa}, {"ESPECIE", ven.rows[0].value(1)}, {"SERIE", ven.rows[0].value(2)}})
                   .toDouble() +
               1;
    }
    const QVariant n = conexao().scalar(
        "SELECT MAX(N.NOTA_ENTRADA) + 1 FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.PARAMETROS P\n"
        " WHERE N.CODIGO_EMPRESA = :E AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.SERIE = P.SERIE\n"
        "   AND N.ORIGEM IN ('F', 'D')\n"
        "   AND TRUNC(N.DATA_EMISSAO) = (SELECT MAX(TRUNC(X.DATA_EMISSAO)) FROM KORVA_MAT.NOTA_ENTRADA X\n"
        "        WHERE X.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND X.SERIE = P.SERIE AND X.ORIGEM IN ('F', 'E', 'D'))",
        {{"E", empresa}});
    return n.isNull() ? 0 : n.toDouble();
}

double TF_NotaEntrada::ProximoNumeroNF() {
    Q_ParametroVendas->close();
    Q_ParametroVendas->paramByName("CODIGO_EMPRESA").setValue(empresa());
    Q_ParametroVendas->open();
    return ProximoNumeroNotaEntrada(empresa().toDouble(), utiliza_nfe, tipo_ambiente, tipo_nota);
}

void TF_NotaEntrada::MainTableAfterInsert() {
    db::Query& q = *MainTable;
    Q_ParametroVendas->close();
    Q_ParametroVendas->paramByName("CODIGO_EMPRESA").setValue(empresa());
    Q_ParametroVendas->open();
    if (!Q_ParametroVendas->isEmpty()) {
        q.fieldByName("ESPECIE").setValue(Q_ParametroVendas->fieldByName("ESPECIE_MATERIA_PRIMA").value());
        q.fieldByName("SERIE").setValue(Q_ParametroVendas->fieldByName("SERIE_MATERIA_PRIMA").value());
    }
    num_nota = EvitaMilharZerado(ProximoNumeroNF());
    q.fieldByName("NOTA_ENTRADA").setValue(num_nota);
    q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(ProximoSequencial("KORVA_MAT.SQ_NOTA_ENTRADA"));
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa());
    q.fieldByName("CONFERIDA").setValue("N");
    q.fieldByName("DATA_ENTRADA").setValue(QDateTime(db::serverToday(), QTime()));
    q.fieldByName("DATA_EMISSAO").setValue(QDateTime(db::serverToday(), QTime()));
    q.fieldByName("ORIGEM").setValue("F");
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
                          "COMPLEMENTO"})
        q.fieldByName(c).setValue(0);
    q.fieldByName("SENHA").setValue(ProximoSequencial("KORVA_MAT.SQ_SENHA_NOTA"));
    q.fieldByName("CODIGO_INDICE").setValue(1);
    q.fieldByName("TIPO_FRETE").setValue("F");
    abreParametros();
    if (!Q_Parametros->isEmpty()) {
        q.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").setValue(Q_Parametros->fieldByName("CATEGORIA_A_PRAZO").value());
        q.fieldByName("OBSERVACOES").setValue(Q_Parametros->fieldByName("OBSERVACAO_CORPO_NOTA").value());
        q.fieldByName("OBSERVACOES_ADICIONAIS").setValue(Q_Parametros->fieldByName("OBSERVACAO_ADICIONAL").value());
    }
    q.fieldByName("ACERTO_PESSOA_JURIDICA").setValue(0);
    if (RadioButton1->isChecked()) q.fieldByName("IMPRESSAO_BASE_ICMS").setValue(0);
}

void TF_NotaEntrada::MainTableBeforePost() {
    db::Query& q = *MainTable;
    auto recusa = [](const QString& texto, ui::MessageKind tipo) {
        ui::showMessage(texto, tipo);
        throw ui::Abort();
    };
    if (editor_) {
        q.fieldByName("TIPO").setValue(editor_->CheckDevolucao->isChecked()    ? QVariant("D")
                                       : editor_->CheckCondenacao->isChecked() ? QVariant("C")
                                                                               : QVariant());
    }
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    if (calculo == "METODO_C" && q.state() == db::DataSetState::Insert &&
        conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N AND CODIGO_EMPRESA = :E\n"
                        "   AND ESPECIE = :ESPECIE AND SERIE = :SERIE AND ORIGEM = 'F'",
                        {{"N", q.fieldByName("NOTA_ENTRADA").value()},
                         {"E", q.fieldByName("CODIGO_EMPRESA").value()},
                         {"ESPECIE", q.fieldByName("ESPECIE").value()},
                         {"SERIE", q.fieldByName("SERIE").value()}})
                .toInt() > 0)
        recusa("Nota de Entrada já Cadastrada!!", ui::MessageKind::Warning);
    if ((calculo == "METODO_C" || calculo == "METODO_F") && !q.fieldByName("ID_PROPRIEDADE_RURAL").isNull())
        q.fieldByName("UF").setValue(
            conexao()
                .scalar("SELECT TRIM(C.UF) FROM KORVA_PEC.PROPRIEDADE_RURAL P\n"
                        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = P.CEP\n"
                        "  LEFT JOIN KORVA_FIN.CIDADE C ON C.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)\n"
                        " WHERE P.ID_PROPRIEDADE_RURAL = :P",
                        {{"P", q.fieldByName("ID_PROPRIEDADE_RURAL").value()}})
                .toString()
                .trimmed());
    if (plano_contas_unificado == 1 && !q.fieldByName("CODIGO_EMPENHO").isNull()) {
        verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").asFloat());
        // An account that spreads over cost objects takes only an active one of its own.
        const db::ResultSet objetos = conexao().select(
            "SELECT (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = "
            "CC.CODIGO_CONTA_CONTABIL), (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O, KORVA_GER.OBJETO_CUSTO OB "
            "WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND OB.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND "
            "NVL(OB.ATIVO, 0) = 1 AND O.CODIGO_OBJETO_CUSTO = :OC)\n"
            "  FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :C AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN\n"
            "       (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :E))",
            {{"C", q.fieldByName("CODIGO_EMPENHO").value()},
             {"E", q.fieldByName("CODIGO_EMPRESA").value()},
             {"OC", q.fieldByName("CODIGO_OBJETO_CUSTO").value()}});
        for (const auto& r : objetos.rows)
            if (r.value(0).toInt() >= 1 && r.value(1).toInt() == 0)
                recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::MessageKind::Error);
        const int valida =
            conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO EP, KORVA_FIS.CONTA_CONTABIL CC\n"
                        " WHERE EP.CODIGO_EMPENHO = :C AND EP.ATIVO = 1 AND EP.TIPO_EMPENHO_FINANCEIRO = 1\n"
                        "   AND CC.CONTA = EP.CODIGO_EMPENHO AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN\n"
                        "       (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :E))\n"
                        "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                        {{"C", q.fieldByName("CODIGO_EMPENHO").value()}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}})
                .toInt();
        if (valida == 0)
            recusa("Conta Contábil inválida, não pertencente á empresa ! É necessário configurá-la no cadastro de "
                   "Plano de Contas! ",
                   ui::MessageKind::Error);
    }
    const QVariant ativa =
        conexao().scalar("SELECT NVL(ATIVA, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CATEGORIA = :C",
                         {{"C", q.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    if (ativa.toInt() == 0) recusa("Categoria de Entrada informada não está ativa! ", ui::MessageKind::Error);
    abreParametros();
    if (RadioButton2->isChecked() && !Q_Parametros->isEmpty()) {
        const QVariant cat = q.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
        if (cat == Q_Parametros->fieldByName("CATEGORIA_A_PRAZO").value() ||
            cat == Q_Parametros->fieldByName("CATEGORIA_A_VISTA").value())
            q.fieldByName("SITUACAO").setValue("F");
    }
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && q.state() == db::DataSetState::Insert)
        conexao().execute(
            "BEGIN LOCK TABLE KORVA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE; "
            "LOCK TABLE KORVA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE; END;");
    auto entidadeInativa = [](const QVariant& id) {
        return !id.isNull() && id.toDouble() != 0 &&
               conexao().scalar("SELECT NVL(ATIVA, 1) FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :I", {{"I", id}})
                       .toInt() == 0;
    };
    const QVariant entidade = conexao().scalar(
        "SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
        {{"F", q.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (entidadeInativa(entidade))
        recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
               ui::MessageKind::Error);
    const QVariant transp = q.fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
    if (!transp.isNull() && transp.toDouble() != 0 &&
        entidadeInativa(BuscaValor("KORVA_VEN.TRANSPORTADORA", "ID_ENTIDADE", "SEQUENCIAL_TRANSPORTADORA", "", transp)))
        recusa("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
               ui::MessageKind::Error);
}

void TF_NotaEntrada::verifica_conta_contabil(double codigoEmpenho) {
    db::Query& q = *MainTable;
    if (q.state() != db::DataSetState::Edit && q.state() != db::DataSetState::Insert) q.edit();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(CC.POSSUI_CENTRO_CUSTO, 0),\n"
        "       (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
        "         WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL),\n"
        "       (SELECT MAX(O.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
        "         WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)\n"
        "  FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :C AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN\n"
        "       (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :E))",
        {{"C", codigoEmpenho}, {"E", q.fieldByName("CODIGO_EMPRESA").value()}});
    const int centro = rs.rows.isEmpty() ? 0 : rs.rows[0].value(0).toInt();
    const int objetos = rs.rows.isEmpty() ? 0 : rs.rows[0].value(1).toInt();
    const bool inserindo = q.state() == db::DataSetState::Insert;
    if (centro == 1 && objetos == 1) {
        if (!inserindo) {
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(rs.rows[0].value(2));
            q.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO",
                                                                       "CODIGO_OBJETO_CUSTO", "", rs.rows[0].value(2)));
        }
    } else if (centro == 0 && !inserindo) {
        q.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        q.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
    }
    if (editor_) editor_->HabilitaObjetoCusto(centro == 1 && objetos != 1);
}

int TF_NotaEntrada::VerificaDestacaFunrural() {
    abreParametros();
    const int destaca = Q_Parametros->isEmpty() ? 0 : int(Q_Parametros->fieldByName("DESTACA_FUNRURAL_NOTA").asInteger());
    if (destaca == 1) return 1;
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(P.DESTACA_FUNRURAL, 0) FROM KORVA_PEC.PECUARISTA P, KORVA_VEN.ENTIDADE E\n"
        " WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :F",
        {{"F", MainTable->fieldByName("CODIGO_FORNECEDOR").value()}});
    return rs.rows.isEmpty() ? destaca : rs.rows[0].value(0).toInt();
}

void TF_NotaEntrada::abreEditor(int comando) {
    auto* editor = new TF_NotaEntradaDetalhe(this, RadioButton1->isChecked());
    editor->calculaTotais = RadioButton1->isChecked() || RadioButton2->isChecked();
    editor_ = editor;
    struct Libera {
        TF_NotaEntrada* j;
        TF_NotaEntradaDetalhe* e;
        ~Libera() {
            j->editor_ = nullptr;
            delete e;
        }
    } libera{this, editor};
    if (comando == 0) {
        editor->NovoRegistro(*MainTable);
    } else if (comando == 1) {
        if (MainTable->isEmpty()) return;
        editor->AlteraRegistro(*MainTable);
    } else {
        if (MainTable->isEmpty()) return;
        int retorno = 0;
        editor->ExcluiRegistro(*MainTable, true, retorno);
    }
}

void TF_NotaEntrada::B_NovoClick() { abreEditor(0); }
void TF_NotaEntrada::B_AlteraClick() { abreEditor(1); }
void TF_NotaEntrada::B_ExcluiClick() { abreEditor(2); }

void TF_NotaEntrada::SpeedButton2Click() {
    QList<int> ids = selecionadas(*this);
    preencheClausulaIn(ids);
    const int emitente = conexao()
                             .scalar("SELECT NVL(MIN(EMITENTE), 1) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA IN\n"
                                     "  (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)")
                             .toInt();
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && emitente == 0) {
        ui::showMessage("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.");
        return;
    }
    if (MainTable->isEmpty()) {
        ui::showMessage("Nenhuma nota selecionada para cancelar!", ui::MessageKind::Warning);
        return;
    }
    const QVariant atual = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const int automatico =
        conexao()
            .scalar("SELECT DECODE(COUNT(1), 0, 0, 1) AS AUTOMATICO FROM KORVA_PEC.ITEM_ESPECIE_NOTA\n"
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                    {{"N", atual}})
            .toInt();
    if (automatico == 1) {
        const int resposta = ui::ask("Gerar uma nova nota para reimpressão?") == ui::mrYes ? 1 : 0;
        conexao().execute("BEGIN korva_pec.pkg_acerto.cancelar_nota(:p_sequencial_nota_entrada, :p_resposta); END;",
                          {{"p_sequencial_nota_entrada", atual}, {"p_resposta", resposta}});
        return;
    }
    if (ids.isEmpty()) {
        ui::showMessage("É necessário selecionar a(s) nota(s) que deseja cancelar!");
        return;
    }
    if (ui::ask("Deseja realmente cancelar a(s) nota(s) selecionada(s), e fazer a exclusão dos títulos relacionados "
                "à ela?") != ui::mrYes)
        return;
    // A payable already settled is money paid: cancelling the note must not delete it.
    const QVariant baixado = conexao().scalar(
        "SELECT MIN(T.SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND T.DATA_BAIXA IS NOT NULL");
    if (!baixado.isNull()) {
        ui::showMessage(QString("Operação não permitida! O título a pagar %1 da(s) nota(s) selecionada(s) já está "
                                "liquidado.")
                            .arg(qint64(baixado.toDouble())),
                        ui::MessageKind::Error);
        return;
    }
    conexao().execute(
        "BEGIN\n"
        "  UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C'\n"
        "   WHERE SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0);\n"
        "  DELETE FROM KORVA_FIN.TITULO_PAGAR\n"
        "   WHERE SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0);\n"
        "  COMMIT;\n"
        "END;");
    B_LocalizaClick();
    ui::showMessage("Nota(s) cancelada(s) com sucesso!");
}

void TF_NotaEntrada::B_PrintClick() {
    if (!grupoIcmsConfigurado()) return;
    const bool brasileira =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA E, KORVA_FIS.PAIS P WHERE E.CODIGO_EMPRESA = :E\n"
                    "   AND P.CODIGO_PAIS = E.CODIGO_PAIS AND P.CODIGO_PAIS = 55",
                    {{"E", empresa()}})
            .toInt() > 0;
    const QList<db::Bookmark> marcadas = DBGrid1->selectedRows();
    if (marcadas.isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
        return;
    }
    for (db::Bookmark b : marcadas) {
        if (!MainTable->bookmarkValid(b)) continue;
        MainTable->gotoBookmark(b);
        numero_nota = MainTable->fieldByName("NOTA_ENTRADA").asFloat();
        const QVariant seq = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        Q_Tributacao->close();
        Q_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(seq);
        Q_Tributacao->open();
        if (brasileira && Q_Tributacao->isEmpty()) {
            ui::showMessage(QString("Não foi incluído a Tributação de ICMS/IPI para a nota %1. Verifique!")
                                .arg(qint64(numero_nota)));
            return;
        }
        abreContextoImpressao(seq);
        const int pj = int(MainTable->fieldByName("ACERTO_PESSOA_JURIDICA").asInteger());
        if (pj == 0 && utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2))
            geradorNFe()(*this, seq.toInt());
        const bool imprime = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2) || pj == 1;
        if (!imprime) continue;
        ui::Form* variavel = this;
        ExecutaImpressao<RotinaImpressaoJanelaNumero>(ImprimeNotaServicoGado, &variavel, seq.toDouble());
    }
}

void TF_NotaEntrada::B_Pesquisa_PrincipalClick() {
    const QList<int> ids = selecionadas(*this);
    if (ids.isEmpty()) {
        ui::showMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
        return;
    }
    preencheClausulaIn(ids);
    GeraArquivoFrete(*Q_Exportacao, SQL_Exportacao.isEmpty() ? SqlExportacaoFrete() : SQL_Exportacao,
                     PastaArquivoFrete());
}
