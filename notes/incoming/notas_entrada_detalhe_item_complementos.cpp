// The item editor's other panels: the social-security retention and its processes, the value fields of the
// retention and the reform's codes, the material, unit and remittance fields, the validity batches and the
// financial distribution with the closing checks.
#include <QPainter>
#include <memory>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/nota_entrada_detalhe_item_processos.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/notas_entrada_detalhe_item_objeto_custo.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariantList linha(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
    const db::ResultSet rs = conexao().select(sql, v);
    return rs.rows.isEmpty() ? QVariantList() : QVariantList(rs.rows[0].begin(), rs.rows[0].end());
}

}  // namespace

// --- Social-security retention ------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::calcularRetencaoPrevidencia() {
    db::Params p;
    const char* entradas[] = {"PREV_BASE_CALCULO",     "PREV_ALIQUOTA",         "PREV_BASE_15_ANOS", "PREV_ALIQUOTA_15_ANOS",
                              "PREV_BASE_20_ANOS",     "PREV_ALIQUOTA_20_ANOS", "PREV_BASE_25_ANOS", "PREV_ALIQUOTA_25_ANOS"};
    const char* nomes[] = {"p_prev_base_calculo",     "p_prev_aliquota",         "p_prev_base_15_anos",
                           "p_prev_aliquota_15_anos", "p_prev_base_20_anos",     "p_prev_aliquota_20_anos",
                           "p_prev_base_25_anos",     "p_prev_aliquota_25_anos"};
    for (int k = 0; k < 8; ++k) p.add(nomes[k], numero(entradas[k]));
    for (const char* saida : {"p_valor_principal", "p_valor_adicional"})
        p.add(saida, 0.0).setDirection(db::ParamDirection::InputOutput);
    conexao().execute("BEGIN KORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, :p_prev_aliquota,\n"
                      " :p_valor_principal, :p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos,\n"
                      " :p_prev_aliquota_20_anos, :p_prev_base_25_anos, :p_prev_aliquota_25_anos, :p_valor_adicional); END;",
                      &p);
    if (!editando()) return;
    if (!liberado(chkLiberaRetencaoPrincipal)) grava("PREV_RETENCAO_PRINCIPAL", p.byName("p_valor_principal").value());
    if (!liberado(chkLiberaRetencaoAdicional)) grava("PREV_RETENCAO_ADICIONAL", p.byName("p_valor_adicional").value());
    totalizarPrevidencia();
}

void TF_NotasEntradaDetalheItem::totalizarPrevidencia() {
    if (!editando()) return;
    grava("PREV_TOTAL_PRINCIPAL",
          numero("PREV_RETENCAO_PRINCIPAL") - numero("PREV_RETENCAO_SUBCONTRATADO") - numero("PREV_VALOR_PROCESSO_PRINCIPAL"));
    grava("PREV_TOTAL_ADICIONAL", numero("PREV_RETENCAO_ADICIONAL") - numero("PREV_VALOR_PROCESSO_ADICIONAL"));
    grava("PREV_TOTAL_GERAL", numero("PREV_TOTAL_PRINCIPAL") + numero("PREV_TOTAL_ADICIONAL"));
}

// The processes are stored against the saved item: the item goes through the note's own checks first, and a
// refusal leaves the window closed.
void TF_NotasEntradaDetalheItem::abrirProcessosPrevidencia(const QString& tipo, const QString& campo, double empresa,
                                                           double item_) {
    bool gravou = false;
    {
        struct Volta {
            TF_NotasEntradaDetalheItem* j;
            ~Volta() {
                ui::guard(j, [j = j] {
                    if (j->item().state() == db::DataSetState::Browse) j->item().edit();
                });
            }
        } volta{this};
        Grava();
        gravou = true;
    }
    if (!gravou) return;
    TF_Nota_Entrada_Detalhe_Item_Processos janela(this, qint64(item_), tipo, empresa);
    janela.showModal();
    grava(campo.toUtf8().constData(), janela.valorTotalDosProcessos());
    calcularRetencaoPrevidencia();
}

void TF_NotasEntradaDetalheItem::chkLiberaRetencaoClick(ui::DBCheckBox* caixa, ui::DBEdit* valor) {
    const bool t = caixa->isChecked();
    if (editando()) grava(caixa->link().fieldName().toUtf8().constData(), t ? 1 : 0);
    valor->setEnabled(t);
    valor->setReadOnly(!t);
    ui::setColor(valor, t ? ui::stringToColor("$00AEFFFF") : ui::stringToColor("clBtnFace"));
    ui::setFontColor(valor, t ? QColor(Qt::black) : ui::stringToColor("$00808080"));
    if (!t && MainTable && editando()) calcularRetencaoPrevidencia();
}

void TF_NotasEntradaDetalheItem::chkPossuiContribuicaoClick() {
    if (!editando()) return;
    const bool t = chkPossuiContribuicao->isChecked();
    habilitarCamposPrevidencia(t);
    if (t && numero("PREV_BASE_CALCULO") == 0)
        grava("PREV_BASE_CALCULO", numero("NAO_CONSIDERA_DESCONTO") != 0
                                       ? numero("VALOR_MERCADORIA") + numero("DESPESAS_ACESSORIAS")
                                       : numero("VALOR_MERCADORIA") + numero("DESPESAS_ACESSORIAS") - numero("DESCONTO_NOTA"));
    chkLiberaRetencaoPrincipal->setEnabled(t);
    chkLiberaRetencaoAdicional->setEnabled(t);
}

void TF_NotasEntradaDetalheItem::habilitarCamposPrevidencia(bool habilitar) {
    if (habilitar) {
        btnTipoImposto->onClick = [this](QObject*) {
            edtTipoImposto->setFocus();
            const QVariant v = pesquisaEntrada(
                QString::fromUtf8("SELECT CODIGO_TIPO_IMPOSTO AS \"Código\", DESCRICAO AS \"Nome\" FROM KORVA_FIS.TIPO_IMPOSTO T\n"
                                  " WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
                                  "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM\n"
                                  "        KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO =\n"
                                  "        T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = %1))")
                    .arg(qlonglong(nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asInteger())),
                1, 2, 1);
            if (v.isNull()) return;
            grava("CODIGO_TIPO_IMPOSTO", v);
            edtTipoImpostoExit();
        };
        btnTipoServico->onClick = [this](QObject*) {
            edtTipoServico->setFocus();
            const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT CODIGO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                                                 "  FROM KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"),
                                               1, 2, 1);
            if (v.isNull()) return;
            grava("CODIGO_TIPO_SERVICO", v);
            edtTipoServicoExit();
        };
        lblPrevProcessoPrincipal->onClick = [this](QObject*) {
            abrirProcessosPrevidencia("P", "PREV_VALOR_PROCESSO_PRINCIPAL", nota().fieldByName("CODIGO_EMPRESA").asFloat(),
                                      numero("SEQUENCIAL_ITEM_ENTRADA"));
        };
        lblPrevProcessoAdicional->onClick = [this](QObject*) {
            abrirProcessosPrevidencia("A", "PREV_VALOR_PROCESSO_ADICIONAL", nota().fieldByName("CODIGO_EMPRESA").asFloat(),
                                      numero("SEQUENCIAL_ITEM_ENTRADA"));
        };
    } else {
        btnTipoImposto->onClick = nullptr;
        btnTipoServico->onClick = nullptr;
        lblPrevProcessoPrincipal->onClick = nullptr;
        lblPrevProcessoAdicional->onClick = nullptr;
    }
    for (QWidget* pai : std::initializer_list<QWidget*>{pnlPrevClient, pnlTotalPrev, tbPrincipal, tbAdicional}) {
        for (QWidget* w : pai->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString classe = ui::className(w);
            if (classe == "TLabel" || classe == "TSpeedButton") {
                w->setEnabled(habilitar);
            } else if (classe == "TDBEdit" || classe == "TEdit") {
                w->setEnabled(habilitar);
                if (ui::tag(w) == 1) {
                    ui::setColor(w, habilitar ? QColor(Qt::white) : ui::stringToColor("clBtnFace"));
                    static_cast<ui::Edit*>(w)->setReadOnly(!habilitar);
                }
            }
        }
    }
}

void TF_NotasEntradaDetalheItem::edtTipoImpostoExit() {
    if (item().fieldByName("CODIGO_TIPO_IMPOSTO").isNull()) {
        for (const char* c : {"DESCRICAO_TIPO_IMPOSTO", "PREV_BASE_CALCULO", "PREV_ALIQUOTA"}) grava(c, QVariant());
        calcularRetencaoPrevidencia();
        return;
    }
    const QVariantList t = linha(
        QString::fromUtf8("SELECT T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,\n"
                "       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0)\n"
                "  FROM KORVA_FIS.TIPO_IMPOSTO T WHERE T.CODIGO_TIPO_IMPOSTO = :T AND T.ENTRADA = 1\n"
                "   AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
                "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
                "        WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CAT))"),
        {{"T", item().fieldByName("CODIGO_TIPO_IMPOSTO").value()},
         {"CAT", nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    if (t.isEmpty()) {
        grava("DESCRICAO_TIPO_IMPOSTO", QVariant());
        ui::showMessage(QString::fromUtf8("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo "
                                          "Imposto!"),
                        ui::MessageKind::Warning, QString::fromUtf8("Atenção"));
        edtTipoImposto->setFocus();
        return;
    }
    grava("DESCRICAO_TIPO_IMPOSTO", t[0]);
    const int receitaBruta = conexao()
                                 .scalar("SELECT NVL(MAX(PREVIDENCIA_SOBRE_RECEITA_BRU), 0) FROM KORVA_MAT.FORNECEDOR\n"
                                         " WHERE CODIGO_FORNECEDOR = :F",
                                         {{"F", nota().fieldByName("CODIGO_FORNECEDOR").value()}})
                                 .toInt();
    grava("PREV_ALIQUOTA", receitaBruta == 1 ? t[2] : t[1]);
    grava("PREV_ALIQUOTA_15_ANOS", t[3]);
    grava("PREV_ALIQUOTA_20_ANOS", t[4]);
    grava("PREV_ALIQUOTA_25_ANOS", t[5]);
    for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (item().fieldByName(c).isNull()) grava(c, 0);
    calcularRetencaoPrevidencia();
    const bool diversas = t[6].toInt() != 0;
    for (ui::DBEdit* e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->setReadOnly(!diversas);
        ui::setColor(e, ui::stringToColor(diversas ? "clWindow" : "clBtnFace"));
    }
}

void TF_NotasEntradaDetalheItem::edtTipoServicoExit() {
    const QVariant codigo = item().fieldByName("CODIGO_TIPO_SERVICO").value();
    grava("DESCRICAO_TIPO_SERVICO",
          codigo.isNull() ? QVariant()
                          : sqlValor("SELECT MAX(DESCRICAO) FROM KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS WHERE CODIGO = :C",
                                     {{"C", codigo}}));
}

// --- Material, unit and remittance fields -------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::Edit1Exit() {
    const QString codigo = Edit1->text();
    if (codigo.isEmpty()) return;
    const QVariantList m = linha("SELECT M.DESCRICAO, M.CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL_FORNECEDOR MF\n"
                                 "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
                                 " WHERE MF.CODIGO_FORNECEDOR = :F AND MF.CODIGO_MATERIAL_FORNECEDOR = :C",
                                 {{"F", nota().fieldByName("CODIGO_FORNECEDOR").value()}, {"C", codigo}});
    if (!m.isEmpty()) {
        if (!DBEdit1->isReadOnly()) {
            grava("NOME_MATERIAL", m[0]);
            grava("CODIGO_MATERIAL", m[1]);
        }
        grava("CODIGO_MATERIAL_FORNECEDOR", codigo);
        (DBEdit19->isVisible() ? static_cast<QWidget*>(DBEdit19) : DBEdit13)->setFocus();
    } else {
        ui::showMessage(QString::fromUtf8("Código Material Fornecedor não Cadastrado !"), ui::MessageKind::Error);
        DBEdit1->setFocus();
    }
    const QVariant material = item().fieldByName("CODIGO_MATERIAL").value();
    grava("UNIDADE_ENTRADA", BuscaValor("KORVA_MAT.MATERIAL", "UNIDADE_MEDIDA", "CODIGO_MATERIAL", "", material));
    grava("CODIGO_MATERIAL_FORNECEDOR", codigo);
    unidadeCompra(material);
}

void TF_NotasEntradaDetalheItem::DBLookupComboBox2Exit() {
    const db::ResultSet rs = conexao().select(
        "SELECT KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, :UNIDADE) FROM DUAL",
        {{"MATERIAL", item().fieldByName("CODIGO_MATERIAL").value()},
         {"QUANTIDADE", item().fieldByName("QUANTIDADE_UND").value()},
         {"UNIDADE", item().fieldByName("UNIDADE_ENTRADA").value()}});
    grava("QUANTIDADE", rs.rows.isEmpty() || rs.rows[0].value(0).isNull() ? item().fieldByName("QUANTIDADE_CONVERSAO").value()
                                                                          : rs.rows[0].value(0));
    Valor_Total_Item();
}

namespace {
// The outgoing storage-remittance notes of the note's supplier that carry the item's material.
const char* kNotasRemessa =
    "  FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "  JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA\n"
    "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CL.ID_ENTIDADE\n"
    " WHERE NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1 AND F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO IP JOIN KORVA_VEN.PRODUTO P\n"
    "                 ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "                WHERE IP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = :MATERIAL)\n";
}  // namespace

void TF_NotasEntradaDetalheItem::edtNotaRemessaExit() {
    if (item().fieldByName("NOTA_REMESSA").isNull()) {
        grava("SEQUENCIAL_NOTA_SAIDA", QVariant());
        return;
    }
    const QVariant seq = sqlValor(QString("SELECT MIN(NS.SEQUENCIAL_NOTA_SAIDA)") + kNotasRemessa + "   AND NS.NOTA_SAIDA = :NOTA",
                                  {{"FORNECEDOR", nota().fieldByName("CODIGO_FORNECEDOR").value()},
                                   {"MATERIAL", item().fieldByName("CODIGO_MATERIAL").value()},
                                   {"NOTA", item().fieldByName("NOTA_REMESSA").value()}});
    if (seq.isNull()) {
        ui::showMessage(QString::fromUtf8("Atenção! Nota Remessa não localizada. Por favor verifique."),
                        ui::MessageKind::Information);
        grava("SEQUENCIAL_NOTA_SAIDA", QVariant());
        ui::silentAbort();
    }
    grava("SEQUENCIAL_NOTA_SAIDA", seq);
}

void TF_NotasEntradaDetalheItem::btnNotaRemessaClick() {
    if (!btnNotaRemessa->isEnabled()) return;
    // The lookup takes a statement only: the party and material go in as numbers read from the row.
    QString sql = QString::fromUtf8("SELECT DISTINCT NS.NOTA_SAIDA AS \"Nota Saída\", NS.DATA_SAIDA AS \"Data Saída\"") +
                  kNotasRemessa + " ORDER BY 2";
    sql.replace(":FORNECEDOR", QString::number(nota().fieldByName("CODIGO_FORNECEDOR").asInteger()));
    sql.replace(":MATERIAL", QString::number(item().fieldByName("CODIGO_MATERIAL").asInteger()));
    const QVariant v = pesquisaEntrada(sql, 1, 1, 1);
    if (v.isNull()) return;
    grava("NOTA_REMESSA", v);
    edtNotaRemessaExit();
}

bool TF_NotasEntradaDetalheItem::materialBloqueado(const QVariant& codigo) {
    Q_Bloqueado->close();
    Q_Bloqueado->paramByName("CODIGO_MATERIAL").setValue(codigo);
    Q_Bloqueado->open();
    const bool b = Q_Bloqueado->fieldByName("BLOQUEADO").asString() == "B";
    Q_Bloqueado->close();
    return b;
}

// The material search draws blocked materials in red while it is shown; its grid's drawing is put back on
// every way out.
QVariant TF_NotasEntradaDetalheItem::pesquisaMaterial(const QString& sql) {
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        p = propria.get();
    }
    ui::DBGrid* grade = p->DBGrid1;
    struct Restaura {
        ui::DBGrid* g;
        decltype(ui::DBGrid::onDrawColumnCell) antes;
        ~Restaura() { g->onDrawColumnCell = antes; }
    } restaura{grade, grade->onDrawColumnCell};
    grade->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* pintor, const QRect&, int linhaQuery, int, bool selecionada,
                                     bool& padrao) {
        padrao = true;
        if (selecionada && g.hasFocus()) {
            pintor->setPen(Qt::white);
            return;
        }
        db::DataSource* ds = g.dataSource();
        db::Query* q = ds ? ds->dataSet() : nullptr;
        if (!q) return;
        const int c = g.columnOfField(QString::fromUtf8("Código"));
        if (c < 0) return;
        const QVariant codigo = g.queryModel()->data(g.queryModel()->index(linhaQuery, c), Qt::EditRole);
        if (materialBloqueado(codigo)) pintor->setPen(Qt::red);
    };
    return p->Open(sql, 2, 1, 1, pgWordSearch);
}

// --- Validity batches ----------------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::PageControl1Change() {
    if (PageControl1->activePage() != TabLoteValidade) return;
    db::Query& n = nota();
    const QString situacao = n.fieldByName("SITUACAO").asString();
    const QVariant itemSeq = item().fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    if (item().fieldByName("UTILIZA_LOTE_VALIDADE").asString() == "S" && n.fieldByName("TRANSFERENCIA").asInteger() == 0 &&
        situacao != "C" && situacao != "R") {
        DBGrid2->setEnabled(true);
        b_ModificaLote->setEnabled(n.fieldByName("ORIGEM").asString() != "R");
        Q_LoteValidade->close();
        Q_LoteValidade->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(itemSeq);
        Q_LoteValidade->open();
        if (Q_LoteValidade->isEmpty()) {
            conexao().execute("BEGIN korva_mat.pkg_lote_validade.gera_lote_validade(:sequencial_item, :codigo_material);\n"
                              " COMMIT; END;",
                              {{"sequencial_item", itemSeq}, {"codigo_material", item().fieldByName("CODIGO_MATERIAL").value()}});
            for (db::Query* q : {Q_LoteValidade, Q_TotalLote}) {
                q->close();
                q->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(itemSeq);
                q->open();
            }
            if (!Q_LoteValidade->isEmpty()) {
                DBGrid2->setFocus();
                DBGrid2->setCurrentIndex(DBGrid2->model()->index(DBGrid2->currentIndex().row(), 0));
            }
        }
    }
    LoteValidadeCompra = sqlValor("SELECT NVL(F.LOTE_VALIDADE_COMPRA, 0) FROM KORVA_MAT.MATERIAL M\n"
                                  "  JOIN KORVA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
                                  " WHERE M.CODIGO_MATERIAL = :M",
                                  {{"M", item().fieldByName("CODIGO_MATERIAL").value()}})
                             .toInt();
    DBGrid2->setColumnVisible(7, LoteValidadeCompra == 1);
    DBGrid2->setColumnVisible(8, LoteValidadeCompra == 1);
}

void TF_NotasEntradaDetalheItem::b_ModificaLoteClick() {
    ClickAdiciona = false;
    if (Q_LoteValidade->active() && !Q_LoteValidade->isEmpty()) Q_LoteValidade->edit();
}

void TF_NotasEntradaDetalheItem::DBGrid2ColExit(int coluna) {
    // The checks before a post move the grid to the offending column themselves.
    if (checandoLote_) return;
    db::Query& q = *Q_LoteValidade;
    if (!q.active() || q.isEmpty()) ui::silentAbort();
    const int ultima = LoteValidadeCompra == 1 ? 8 : 6;
    const bool editandoLote = q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert;
    if (coluna == ultima) {
        if (q.fieldByName("SEQUENCIAL_PRODUTO").isNull()) {
            q.deleteRecord();
            ui::silentAbort();
        }
        if (editandoLote) q.post();
        DBGrid2->setCurrentIndex(DBGrid2->model()->index(DBGrid2->currentIndex().row(), 0));
    } else if ((coluna == 4 || coluna == 5) && editandoLote && !q.fieldByName("DATA_VALIDADE").isNull() &&
               !q.fieldByName("QUANTIDADE").isNull() && !q.fieldByName("NUMERO_LOTE_FABRICA").asString().isEmpty()) {
        q.post();
    }
}

void TF_NotasEntradaDetalheItem::Q_LoteValidadeBeforePost(db::Query& q) {
    struct Marca {
        bool& b;
        explicit Marca(bool& b) : b(b) { b = true; }
        ~Marca() { b = false; }
    } marca(checandoLote_);
    auto recusaColuna = [this](const char* texto, int coluna) {
        ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Error);
        if (coluna >= 0) DBGrid2->setCurrentIndex(DBGrid2->model()->index(DBGrid2->currentIndex().row(), coluna));
        ui::silentAbort();
    };
    if (!ClickAdiciona) {
        // A quantity of 0 or less is no batch.
        if (q.fieldByName("QUANTIDADE").isNull() || q.fieldByName("QUANTIDADE").asFloat() <= 0)
            recusaColuna("Quantidade do Lote não pode ser zero! ", 4);
        if (q.fieldByName("DATA_VALIDADE").isNull()) recusaColuna("Data de Validade não pode ser nula! ", 5);
        if (q.fieldByName("NUMERO_LOTE_FABRICA").asString().isEmpty()) recusaColuna("Número do Lote não pode ser nulo! ", 6);
        if (!(q.fieldByName("DATA_VALIDADE").asDateTime() > DataHoraServidor()))
            recusaColuna("Data de Validade tem que ser maior que a Data Atual !", 5);
    }
    if (q.fieldByName("SEQUENCIAL_ITEM_ENTRADA").isNull()) recusaColuna("Sequencial Item Entrada não pode ser nulo !", -1);
}

void TF_NotasEntradaDetalheItem::Q_LoteValidadeAfterPost(db::Query& q) {
    if (q.fieldByName("SEQUENCIAL_PRODUTO").isNull()) {
        q.deleteRecord();
        ui::silentAbort();
    }
    q.applyUpdates();
    q.commitUpdates();
    Q_TotalLote->close();
    Q_TotalLote->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(item().fieldByName("SEQUENCIAL_ITEM_ENTRADA").value());
    Q_TotalLote->open();
    if (Q_TotalLote->fieldByName("QUANTIDADE").asFloat() > numero("QUANTIDADE_UND") + 1e-9) {
        ui::showMessage(QString::fromUtf8("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"),
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
}

void TF_NotasEntradaDetalheItem::b_AdicionaLoteClick() {
    ClickAdiciona = true;
    if (item().state() != db::DataSetState::Edit) return;
    Grava();
    item().edit();
    const QVariant itemSeq = item().fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    const QVariant material = item().fieldByName("CODIGO_MATERIAL").value();
    Q_Verifica_Lote_Compra->close();
    Q_Verifica_Lote_Compra->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Verifica_Lote_Compra->paramByName("CODIGO_MATERIAL").setValue(material);
    Q_Verifica_Lote_Compra->open();
    auto reabre = [&] {
        for (db::Query* q : {Q_LoteValidade, Q_TotalLote}) {
            q->close();
            q->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(itemSeq);
            q->open();
        }
    };
    if (!Q_Verifica_Lote_Compra->isEmpty()) {
        LimpaClausulaIn(0);
        for (Q_Verifica_Lote_Compra->first(); !Q_Verifica_Lote_Compra->eof(); Q_Verifica_Lote_Compra->next())
            InsereClausulaIn(0, Q_Verifica_Lote_Compra->fieldByName("ID_LOTE_VALIDADE").asFloat());
        const QVariant v = pesquisaEntrada(
            QString::fromUtf8("SELECT P.CODIGO_PRODUTO AS \"Código\", P.DESCRICAO AS \"Descrição\", U.DESCRICAO AS\n"
                              "       \"Unidade Medida\", L.DOCUMENTO AS \"Documento\", L.REFERENCIA AS \"Referencia\",\n"
                              "       L.ID_LOTE_VALIDADE AS \"Nº Lote\" FROM KORVA_MAT.LOTE_VALIDADE L\n"
                              "  JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
                              "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA\n"
                              " WHERE L.ID_LOTE_VALIDADE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"),
            6, 2, 1);
        if (!v.isNull()) {
            conexao().execute("UPDATE KORVA_MAT.LOTE_VALIDADE SET SEQUENCIAL_ITEM_ENTRADA = :I WHERE ID_LOTE_VALIDADE = :L",
                              {{"I", itemSeq}, {"L", v}});
            reabre();
        }
    } else {
        const QString unidade = item().fieldByName("UNIDADE_ENTRADA").asString();
        const int proprios = sqlValor("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :M AND UNIDADE_MEDIDA = :U",
                                      {{"M", material}, {"U", unidade}})
                                 .toInt();
        const bool todos = proprios <= 1 && numero("QUANTIDADE_CAIXA") == 1;
        const QString sql =
            QString::fromUtf8("SELECT P.SEQUENCIAL_PRODUTO AS \"%1\", P.DESCRICAO AS \"Descrição\", P.UNIDADE_MEDIDA AS\n"
                              "       \"Unidade Medida\" FROM KORVA_VEN.PRODUTO P WHERE P.CODIGO_MATERIAL = %2%3")
                .arg(todos ? QString::fromUtf8("Código") : "Codigo")
                .arg(qlonglong(item().fieldByName("CODIGO_MATERIAL").asInteger()))
                .arg(todos ? QString() : QString(" AND P.UNIDADE_MEDIDA <> '%1'").arg(unidade.left(6).remove('\'')));
        const QVariant produto = pesquisaEntrada(sql, 1, 2, 1);
        if (!produto.isNull()) {
            const QVariantList pr = linha("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO FROM KORVA_VEN.PRODUTO P\n"
                                          "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA\n"
                                          " WHERE P.SEQUENCIAL_PRODUTO = :P",
                                          {{"P", produto}});
            const double id = ProximoSequencial("korva_mat.sq_lote_validade");
            Q_LoteValidade->append();
            Q_LoteValidade->fieldByName("SEQUENCIAL_ITEM_ENTRADA").setValue(itemSeq);
            Q_LoteValidade->fieldByName("ID_LOTE_VALIDADE").setValue(id);
            Q_LoteValidade->fieldByName("SEQUENCIAL_PRODUTO").setValue(produto);
            Q_LoteValidade->fieldByName("CODIGO_PRODUTO").setValue(pr.value(0));
            Q_LoteValidade->fieldByName("DESCRICAO").setValue(pr.value(1));
            Q_LoteValidade->fieldByName("DESCRICAO_UNIDADE_MEDIDA").setValue(pr.value(2));
            Q_LoteValidade->fieldByName("QUANTIDADE").setValue(0);
            Q_LoteValidade->post();
            reabre();
            Q_LoteValidade->locate("SEQUENCIAL_PRODUTO", produto);
            Q_LoteValidade->edit();
            DBGrid2->setFocus();
        }
    }
    if (Q_LoteValidade->active() && !Q_LoteValidade->isEmpty())
        DBGrid2->setCurrentIndex(DBGrid2->model()->index(DBGrid2->currentIndex().row(), 4));
}

void TF_NotasEntradaDetalheItem::b_ExcluiLoteClick() {
    if (ui::ask("Deseja excluir registro?", ui::Buttons::YesNo) != ui::mrYes) return;
    if (Q_LoteValidade->fieldByName("ID_ITEM_COMPRA").isNull()) {
        Q_LoteValidade->deleteRecord();
        Q_LoteValidade->applyUpdates();
        Q_LoteValidade->commitUpdates();
    } else {
        conexao().execute("UPDATE KORVA_MAT.LOTE_VALIDADE SET SEQUENCIAL_ITEM_ENTRADA = NULL WHERE ID_LOTE_VALIDADE = :L",
                          {{"L", Q_LoteValidade->fieldByName("ID_LOTE_VALIDADE").value()}});
        Q_LoteValidade->close();
        Q_LoteValidade->open();
    }
    Q_TotalLote->close();
    Q_TotalLote->open();
}

void TF_NotasEntradaDetalheItem::verificaLotesAoFechar() {
    db::Query& n = nota();
    const QString situacao = n.fieldByName("SITUACAO").asString();
    if (item().fieldByName("UTILIZA_LOTE_VALIDADE").asString() != "S" || n.fieldByName("TRANSFERENCIA").asInteger() != 0 ||
        situacao == "C" || situacao == "R")
        return;
    const QVariant itemSeq = item().fieldByName("SEQUENCIAL_ITEM_ENTRADA").value();
    Q_TotalLote->close();
    Q_TotalLote->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(itemSeq);
    Q_TotalLote->open();
    if (std::fabs(Q_TotalLote->fieldByName("QUANTIDADE").asFloat() - numero("QUANTIDADE_UND")) > 1e-9) {
        ui::showMessage(QString::fromUtf8("Quantidade da Nota divergente da Quantidade do Lote!"), ui::MessageKind::Error);
        if (!editando()) item().edit();
        ui::silentAbort();
    }
    if (Q_LoteValidade->active() && Q_LoteValidade->state() == db::DataSetState::Edit) Q_LoteValidade->post();
    conexao().execute("DELETE FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :I AND QUANTIDADE = 0",
                      {{"I", itemSeq}});
}

// --- Financial distribution ----------------------------------------------------------------------------------

void TF_NotasEntradaDetalheItem::reabreTotalCusto() {
    Q_Total_Custo->close();
    Q_Total_Custo->paramByName("VALOR_ITEM").setValue(valorRateio());
    Q_Total_Custo->paramByName("MATERIAL").setValue(item().fieldByName("CODIGO_MATERIAL").value());
    Q_Total_Custo->paramByName("ALMOXARIFADO").setValue(item().fieldByName("CODIGO_ALMOXARIFADO").value());
    Q_Total_Custo->paramByName("NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Total_Custo->open();
}

void TF_NotasEntradaDetalheItem::b_modify_obj_custo_empenhoClick() {
    if (!b_modify_obj_custo_empenho->isEnabled() || Q_Objeto_Custo_Empenho->isEmpty()) return;
    F_NotasEntradaDetalheItemObjetoCustoDetalhe->AlteraRegistro(*Q_Objeto_Custo_Empenho);
    // A line saved or left changes what is distributed.
    reabreTotalCusto();
}

void TF_NotasEntradaDetalheItem::Q_Objeto_Custo_EmpenhoBeforePost(db::Query& q) {
    if (q.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").asFloat() == 0)
        q.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").setValue(ProximoSequencial("korva_mat.sq_objeto_custo_item_entrada"));
    if (q.fieldByName("CODIGO_MATERIAL").isNull()) q.fieldByName("CODIGO_MATERIAL").setValue(item().fieldByName("CODIGO_MATERIAL").value());
    if (q.fieldByName("CODIGO_ALMOXARIFADO").asFloat() == 0)
        q.fieldByName("CODIGO_ALMOXARIFADO").setValue(item().fieldByName("CODIGO_ALMOXARIFADO").value());
    if (q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() == 0)
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    if (plano_contas_unificado == 1) {
        auto& linhaJanela = *F_NotasEntradaDetalheItemObjetoCustoDetalhe;
        linhaJanela.verifica_conta_contabil(q.fieldByName("CODIGO_EMPENHO").asFloat());
        db::Query& conta = *linhaJanela.Q_ContaContabil;
        const QVariant empresa = nota().fieldByName("CODIGO_EMPRESA").value();
        if (!conta.isEmpty() && conta.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() >= 1) {
            const int ok = sqlValor("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O JOIN KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C\n"
                                    "    ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                                    " WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1 AND C.CODIGO_CONTA_CONTABIL = :C",
                                    {{"O", q.fieldByName("CODIGO_OBJETO_CUSTO").value()},
                                     {"C", conta.fieldByName("CODIGO_CONTA_CONTABIL").value()}})
                               .toInt();
            if (ok == 0)
                recusaEntrada(QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                                                "Rateio! "),
                              ui::MessageKind::Error, nullptr);
        }
        if (!conta.isEmpty() && conta.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0 &&
            !q.fieldByName("CODIGO_OBJETO_CUSTO").isNull())
            q.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        if (!q.fieldByName("CODIGO_EMPENHO").isNull()) {
            const int ok = sqlValor(
                "SELECT COUNT(*) FROM KORVA_GER.EMPENHO E JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                "  JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO\n"
                " WHERE E.CODIGO_EMPENHO = :E AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\n"
                "   AND (CC.CODIGO_EMPRESA = :EMP OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
                "        WHERE F.CODIGO_EMPRESA_FILIAL = :EMP))\n"
                "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                {{"E", q.fieldByName("CODIGO_EMPENHO").value()}, {"EMP", empresa}})
                               .toInt();
            if (ok == 0)
                recusaEntrada(QString::fromUtf8("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                                "configurá-la no cadastro de Plano de Contas! "),
                              ui::MessageKind::Error, nullptr);
        }
    }
    if (!q.fieldByName("CODIGO_BEM").isNull())
        q.fieldByName("ID_BEM").setValue(BuscaValor("KORVA_FIS.BEM", "ID_BEM", "CODIGO_BEM", "", q.fieldByName("CODIGO_BEM").value()));
}

// The item's value the distribution must reach: its total less its share of the note's discount, plus its
// freight and expenses.
double TF_NotasEntradaDetalheItem::valorRateio() const {
    db::Query& n = nota();
    double valorItem = numero("VALOR_TOTAL");
    if (!(n.fieldByName("DESCONTOS").asFloat() <= 0 ||
          n.fieldByName("TOTAL_PRODUTOS").asFloat() + n.fieldByName("VALOR_SERVICO").asFloat() <= 0))
        valorItem -= numero("DESCONTO_NOTA");
    return valorItem + numero("VALOR_FRETE") + numero("DESPESAS_ACESSORIAS");
}

void TF_NotasEntradaDetalheItem::Verifica_Rateio() {
    if (numero("VALOR_MERCADORIA") == 0) return;
    Valor_Total();
    const double valorItem = valorRateio();
    // Both sides as the screen writes money, so the comparison is to the cent and the message reads as shown.
    auto formata = [](double v) { return db::formatFloat("##,###,###,##0.00", v); };
    const QString textoItem = numero("VALOR_TOTAL") == 0 ? QString() : formata(valorItem);
    double distribuido = 0;
    if (Q_Objeto_Custo_Empenho->active() && !Q_Objeto_Custo_Empenho->isEmpty())
        distribuido = sqlValor("SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_MATERIAL = :M AND CODIGO_ALMOXARIFADO = :A",
                               {{"N", Q_Objeto_Custo_Empenho->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                                {"M", Q_Objeto_Custo_Empenho->fieldByName("CODIGO_MATERIAL").value()},
                                {"A", Q_Objeto_Custo_Empenho->fieldByName("CODIGO_ALMOXARIFADO").value()}})
                          .toDouble();
    const QString textoDistribuido = formata(distribuido);
    if (textoDistribuido != textoItem) {
        ui::showMessage("O total do rateio custo ( " + textoDistribuido + " ) não confere com o \r\nvalor da nota ( " +
                            textoItem + " ) !",
                        ui::MessageKind::Error);
        if (!editando()) item().edit();
        ui::silentAbort();
    }
}
