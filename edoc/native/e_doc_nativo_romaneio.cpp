// The load and CT-e tabs: the outgoing notes of the loads the caller listed (KORVA.CLAUSULA_IN key 14), the
// selection buttons over them, the selection handed to the send, and the billing-date check that the send,
// the resolve and the cancellation run first.
#include "edoc/control/integracoes_viagem.h"
#include "edoc/control/selecao_autorizada.h"
#include "edoc/native/e_doc_nativo.h"
#include "printing/certificates/certificado_sanitario.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva_documentos.h"
#include "platform/db/data_source.h"
#include "platform/ui/grids.h"

#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

// A tab's list: its rows carry the check column SEL, kept in the list only (cached, nothing written).
db::Query* TF_eDoc_Nativo::novaLista(const char* sql) {
    // The query is returned closed. The tab's own routine opens it later, so the keys that its SQL
    // reads from KORVA.CLAUSULA_IN must be in place by that open, not by this call.
    auto* lista = new db::Query;
    lista->setSql(sql);
    lista->cachedUpdates = true;
    registerDataSet(lista);
    return lista;
}

// Builds the load tab once: the query first, then the buttons with their handlers, then the grid
// bound to the query, and last the layouts. No rows are read here; gerenciarRomaneio opens the
// list. In the SQL, SEL starts at 1 for notes in situation P or D. The columns summed with OVER ()
// are totals of the whole list repeated on each row: with three notes of which one is a
// redelivery, QTDE_REENTREGA is 1 on all three.
void TF_eDoc_Nativo::criarRomaneio() {
    // The notes of the listed loads' orders and of the remittances of those on account and order; a
    // redelivery order's notes only once its delivery control for the load is closed.
    Q_Romaneio = novaLista(
        "SELECT CASE WHEN N.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, '55') MODELO, N.ESPECIE,\n"
        "       N.SERIE, N.NUMERO_DOCUMENTO, SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.CATEGORIA,\n"
        "       N.ID_ENTIDADE_DEST, N.CODIGO_CLIENTE, N.NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.VALOR_NOTA,\n"
        "       N.VALOR_TOTAL, NVL(ET.DESCRICAO, EP.DESCRICAO) ESPECIE_COBRANCA, TB.CODIGO_BANCO BANCO,\n"
        "       N.USUARIO_CRIACAO, N.DATA_CRIACAO, N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA,\n"
        "       N.TIPO_DOCUMENTO, N.FORMA_EMISSAO, NVL(NS.PESO_BRUTO, N.PESO_BRUTO) PESO_BRUTO,\n"
        "       R.CODIGO_EMPRESA EMPRESA_ROMANEIO, P.SEQUENCIAL_ROMANEIO, R.DISTRIBUIR,\n"
        "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO PM\n"
        "          JOIN KORVA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE\n"
        "         WHERE PM.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND RP.CODIGO_CLIENTE = PM.CODIGO_CLIENTE\n"
        "           AND RP.COMPOSICAO_COMISSAO = 'R') MARCHANT,\n"
        "       CASE WHEN EP.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,\n"
        "       NS.SEQUENCIAL_NOTA_SAIDA, T.RAZAO_SOCIAL NOME_TRANSPORTADORA,\n"
        "       CASE WHEN NVL(P.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,\n"
        "       SUM(CASE WHEN NVL(P.REENTREGA, 0) = 1 THEN 1 ELSE 0 END) OVER () QTDE_REENTREGA,\n"
        "       R.DATA_FECHAMENTO_REMESSA,\n"
        "       (SELECT COUNT(*) FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE A, KORVA_VEN.PEDIDO PA\n"
        "         WHERE PA.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND A.SEQUENCIAL_PEDIDO = PA.SEQUENCIAL_PEDIDO)\n"
        "       NOTA_REMESSA_REFERENCIADA,\n"
        "       SUM((SELECT NVL(MAX(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN), 0) FROM KORVA_VEN.CATEGORIA_PEDIDO C\n"
        "             WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO)) OVER ()\n"
        "       EXIGIR_CHAVE_ADIQUIRENTE_ROMAN,\n"
        "       CASE WHEN N.SITUACAO IN ('C', 'G') THEN 0 ELSE\n"
        "       (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T\n"
        "          JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "          JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'\n"
        "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B\n"
        "                            WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)) END\n"
        "       QUANTIDADE_BOLETOS_PENDENTES\n"
        "  FROM KORVA_VEN.PEDIDO P\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS\n"
        "    ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO OR NS.SEQUENCIAL_PEDIDO = P.SQ_PEDIDO_REMESSA_CONTA_ORDEM\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN (SELECT RT.SEQUENCIAL_NOTA_SAIDA, MAX(T.ID_ESPECIE_COBRANCA) ID_ESPECIE_COBRANCA,\n"
        "                    MAX(T.CODIGO_BANCO) CODIGO_BANCO\n"
        "               FROM KORVA_FIN.TITULO_RECEBER T\n"
        "               JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "                 ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "              GROUP BY RT.SEQUENCIAL_NOTA_SAIDA) TB ON TB.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ET ON ET.ID_ESPECIE_COBRANCA = TB.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        "   AND (NVL(P.REENTREGA, 0) = 0\n"
        "        OR EXISTS (SELECT 1 FROM KORVA_VEN.CONTROLE_REENTREGA CR\n"
        "                    WHERE CR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "                      AND CR.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND CR.SITUACAO = 'F'))\n"
        " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL");
    // The selection buttons sit in a row of their own under the lists.
    auto* painel = new ui::Panel(this, "PanelSelecao");
    // The buttons are created as children of the panel but take their place only in the loop
    // further down, so the order on screen is that loop's and not the order of creation.
    auto* linha = new QHBoxLayout(painel);
    b_SelecionarTodos = new ui::SpeedButton(painel, "b_SelecionarTodos", "Selecionar Todos");
    b_SelecionarTodos->onClick = [this](QObject*) { marcarSelecao(1); };
    b_DesmarcarTodos = new ui::SpeedButton(painel, "b_DesmarcarTodos", "Desmarcar Todos");
    b_DesmarcarTodos->onClick = [this](QObject*) { marcarSelecao(0); };
    b_InverterSelecao = new ui::SpeedButton(painel, "b_InverterSelecao", "Inverter Seleção");
    b_InverterSelecao->onClick = [this](QObject*) { marcarSelecao(-1); };
    btnTermoCompromisso = new ui::SpeedButton(painel, "btnTermoCompromisso", "Termo Compromisso");
    btnTermoCompromisso->onClick = [this](QObject*) { btnTermoCompromissoClick(); };
    btnAverbarSeguro = new ui::SpeedButton(painel, "btnAverbarSeguro", "Averbar Seguro");
    btnAverbarSeguro->onClick = [this](QObject*) { btnAverbarSeguroClick(); };
    btnDesfazer = new ui::SpeedButton(painel, "btnDesfazer", "Desfazer Faturamento");
    btnDesfazer->onClick = [this](QObject*) { btnDesfazerClick(); };
    btnGerarBoleto = new ui::SpeedButton(painel, "btnGerarBoleto", "Gerar Boleto");
    btnGerarBoleto->setHint("Gerar Boletos Pendentes");
    btnGerarBoleto->onClick = [this](QObject*) { btnGerarBoletoClick(); };
    BtnCertificados = new ui::SpeedButton(painel, "BtnCertificados", "Certificados");
    BtnCertificados->onClick = [this](QObject*) { BtnCertificadosClick(); };
    BtnMonitoramento = new ui::SpeedButton(painel, "BtnMonitoramento", "Monitoramento");
    BtnMonitoramento->onClick = [this](QObject*) { BtnMonitoramentoClick(); };
    // Hidden until gerenciarRomaneio knows the company of the listed notes, since whether the
    // monitoring system is used is decided by company.
    BtnMonitoramento->setVisible(false);
    Q_Romaneio->afterScroll = [this](db::Query&) { Q_RomaneioAfterScroll(); };
    // The formats are set after each opening because the fields belong to an open result. A column
    // missing from the query is passed over without error.
    Q_Romaneio->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
        if (db::Field* f = q.findField("PESO_BRUTO")) f->setDisplayFormat("#,0.000");
    };
    btnExportaRomaneioExcel = new ui::SpeedButton(painel, "btnExportaRomaneioExcel", "Exportar para Excel");
    btnExportaRomaneioExcel->onClick = [this](QObject*) { btnExportaRomaneioExcelClick(); };
    // gerenciarRomaneio shows this button and abrirListaCTe hides it again, as only the load grid
    // is exported.
    btnExportaRomaneioExcel->setVisible(false);
    DS_Romaneio = new db::DataSource(Q_Romaneio);
    DBTVRomaneio = new ui::GridView(TabSheetRomaneio, "DBTVRomaneio");
    DBTVRomaneio->setDataSource(DS_Romaneio);
    // The grid's check box is the SEL field itself. A tick by the user and one by marcarLinha end
    // in the same place, and marcadas reads both alike.
    DBTVRomaneio->setCheckColumn(DBTVRomaneio->addColumn("SEL", "Sel", 30));
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Each field named here must exist in the SELECT above. The column order may change freely,
    // since the colouring below finds its column by field name, not by position.
    for (const Coluna& c : std::initializer_list<Coluna>{
             {"SEQUENCIAL_ROMANEIO", "Romaneio", 70}, {"ID_NOTA_FISCAL", "ID", 60}, {"MODELO", "Modelo", 50},
             {"ESPECIE", "Espécie", 55}, {"SERIE", "Série", 45}, {"NUMERO_DOCUMENTO", "Documento", 75},
             {"SITUACAO_NOTA", "Situação", 110}, {"MODO", "Modo", 80}, {"CATEGORIA", "Categoria", 70},
             {"NUMERO_PEDIDO", "Pedido", 65}, {"NOME_DEST", "Destinatário", 180}, {"DATA_EMISSAO", "Data Emissão", 115},
             {"VALOR_TOTAL", "Valor", 90}, {"PESO_BRUTO", "Peso Bruto", 85}, {"ESPECIE_COBRANCA", "Espécie Cobrança", 120},
             {"NOME_TRANSPORTADORA", "Transportadora", 160}, {"REENTREGA", "Reentrega", 70},
             {"QUANTIDADE_BOLETOS_PENDENTES", "Boletos Pendentes", 115}, {"CHAVE_ACESSO", "Chave de Acesso", 300}})
        DBTVRomaneio->addColumn(c.campo, c.titulo, c.largura);
    // A note with slips still to be made stands out in red.
    DBTVRomaneio->onCustomDrawCell = [](ui::GridView& v, int linha, int coluna, ui::CellStyle& estilo) {
        // Called for one cell at a time, so cells of other columns leave at once with their normal
        // style.
        if (coluna != v.columnOfField("QUANTIDADE_BOLETOS_PENDENTES")) return;
        // The count is read from the displayed value. An empty or non-numeric cell converts to 0
        // and keeps its normal colour, while a count of 2 turns red.
        if (v.queryModel()->data(v.queryModel()->index(linha, coluna), Qt::DisplayRole).toInt() > 0)
            estilo.foreground = Qt::red;
    };
    // Without editing the user could not tick SEL. The edits stay in the list's cached updates.
    DBTVRomaneio->setEditing(true);
    // A Qt widget holds one layout, and a second one would be refused with a warning, so one is
    // made only if the tab has none.
    if (!TabSheetRomaneio->layout()) new QVBoxLayout(TabSheetRomaneio);
    TabSheetRomaneio->layout()->addWidget(DBTVRomaneio);
    // The buttons' types are cast to QWidget* because a braced list in a range loop must have a
    // single element type.
    for (QWidget* w : {static_cast<QWidget*>(b_SelecionarTodos), static_cast<QWidget*>(b_DesmarcarTodos),
                       static_cast<QWidget*>(b_InverterSelecao), static_cast<QWidget*>(btnExportaRomaneioExcel),
                       static_cast<QWidget*>(btnDesfazer), static_cast<QWidget*>(BtnCertificados),
                       static_cast<QWidget*>(BtnMonitoramento), static_cast<QWidget*>(btnGerarBoleto),
                       static_cast<QWidget*>(btnAverbarSeguro), static_cast<QWidget*>(btnTermoCompromisso)})
        linha->addWidget(w);
    // The stretch takes the spare width, which keeps the buttons together on the left.
    linha->addStretch();
    if (layout()) layout()->addWidget(painel);
}

// Opens the console on the loads listed under key 14. The rows under that key must outlive the
// modal console: marcarSelecao and remarcarSelecao close and open Q_Romaneio while it is shown,
// and each opening reads the key again. Clearing it before showModal returns would empty the list
// at the next button click.
void TF_eDoc_Nativo::gerenciarRomaneio() {
    try {
        Q_Romaneio->close();
        Q_Romaneio->open();
        mostraAba(TabSheetRomaneio);
        btnExportaRomaneioExcel->setVisible(true);
        btnComprovante->setVisible(true);
        if (!Q_Romaneio->isEmpty()) {
            // The first row speaks for the whole list: its company decides whether NF-e is used,
            // the print panel, the NF-e mode and the monitoring button.
            empresa_ = int(Q_Romaneio->fieldByName("CODIGO_EMPRESA").asInteger());
            const bool nfe = utilizaNFe(empresa_);
            mostrarPainelImpressao(nfe);
            if (nfe) prepararModoNFe(empresa_);
            BtnMonitoramento->setVisible(edoc::utilizaSistemaMonitoramento(empresa_));
            // The first row's load: its trip and manifests.
            v_sequencial_romaneio_selecionado = 0;
            Q_RomaneioAfterScroll();
            // Loads without notes leave the console unshown.
            showModal();
        }
    } catch (...) {
        // Key 14 is cleared on the failing path as well, or the next opening would list these
        // loads again. The exception then goes on to the caller unchanged.
        LimpaClausulaIn(14);
        throw;
    }
    // Reached after the console closes, and also when the loads had no notes and it was never
    // shown.
    LimpaClausulaIn(14);
}

void TF_eDoc_Nativo::btnExportaRomaneioExcelClick() {
    // The open state is tested first, so a closed list is never asked whether it is empty.
    if (!Q_Romaneio->active() || Q_Romaneio->isEmpty()) return;
    ExportaGridExcel(*DBTVRomaneio);
}

// The list of the visible tab the selection buttons work on, and its key column.
db::Query* TF_eDoc_Nativo::listaSelecao(QString& chave) const {
    // The tests run in order and the first tab that is visible decides, whichever page is active.
    // The key column is filled in together with the list, so the two belong to each other.
    if (TabSheetOrdemCompra->tabVisible()) {
        chave = "ID_NOTA_FISCAL";
        return Q_OrdemCompra;
    }
    if (TabSheetRomaneio->tabVisible()) {
        chave = "ID_NOTA_FISCAL";
        return Q_Romaneio;
    }
    if (TabSheetCTe->tabVisible()) {
        chave = "ID_CTE";
        return Q_Cte;
    }
    // Both CT-e lists are keyed by ID_CTE. The trip number would not do as a key, since one trip
    // can hold several CT-e.
    if (TabSheetViagem->tabVisible()) {
        chave = "ID_CTE";
        return Q_Viagem;
    }
    if (TabSheetMDFe->tabVisible()) {
        chave = "ID_MDFE";
        return Q_MDFe;
    }
    // No list fits, as on a tab with nothing to tick. The key is left as the caller passed it, and
    // marcarSelecao stops on the null.
    return nullptr;
}

// 1 selects every row, 0 unselects every row, -1 inverts; rows are found by their id, never by the
// document's number (two series may share a number).
void TF_eDoc_Nativo::marcarSelecao(int marca) {
    QString chave;
    db::Query* lista = listaSelecao(chave);
    if (!lista) return;
    QList<double> ids;
    // Selecting or unselecting all starts from rows read afresh, which also drops the ticks held
    // in the cache. Inverting must not read again: the user's ticks would be replaced by those the
    // SQL gives, and the wrong state would be inverted.
    if (marca >= 0) {
        lista->close();
        lista->open();
    }
    // The ids are gathered before any row is changed, because marcarLinha moves the list's cursor
    // and would disturb a walk in progress.
    for (lista->first(); !lista->eof(); lista->next()) ids << lista->fieldByName(chave).asFloat();
    int limite = ids.size();
    if (marca == 1 && lista == Q_Romaneio && ids.size() > 50 &&
        ui::ask("Deseja selecionar apenas as 50 primeiras NFe´s ?", ui::Buttons::YesNo, ui::mrNone,
                "Atenção") == ui::mrYes) {
        // The list just read already has ticks from the SQL, so every row is cleared before the
        // first 50 are marked. With 80 notes and a Yes, 80 are cleared and indexes 0 to 49 are
        // ticked; without the clearing, a note in situation P at index 60 would stay selected.
        // With No the limit stays at 80, and with exactly 50 notes the question is not asked.
        for (double id : ids) marcarLinha(*lista, chave, id, 0);
        limite = 50;
    }
    // While this is set, the afterPost handlers of the CT-e lists do nothing. The refresh they
    // would make for each row is made once at the end of this method.
    marcandoEmLote_ = true;
    for (int i = 0; i < limite; ++i) {
        // The cursor must stand on the row before its present tick is read. An id no longer found
        // is passed over.
        if (!lista->locate(chave, ids[i])) continue;
        const int atual = lista->fieldByName("SEL").asInteger();
        // For -1 the new mark depends on the row: 1 becomes 0, and anything else becomes 1. For 0
        // and 1 the requested mark is used as it is.
        marcarLinha(*lista, chave, ids[i], marca >= 0 ? marca : (atual == 1 ? 0 : 1));
    }
    marcandoEmLote_ = false;
    // The marking leaves the cursor on the last row touched, so the list is put back at its top.
    lista->first();
    if (lista == Q_Cte || lista == Q_Viagem) selecaoCTeAlterada();
}

// Sets the tick of one row through an ordinary edit and post, so the list's afterPost runs for it.
// An id that is not in the list changes nothing. The cursor stays on the row found, and callers
// that care move it back themselves.
void TF_eDoc_Nativo::marcarLinha(db::Query& lista, const QString& chave, double id, int marca) {
    if (!lista.locate(chave, id)) return;
    lista.edit();
    lista.fieldByName("SEL").setAsInteger(marca);
    lista.post();
}

// The ids of the rows marked in a list.
QList<double> TF_eDoc_Nativo::marcadas(db::Query& lista, const QString& chave) {
    // Reading the ticks walks the whole list and ends on its first row, so the row the user stood
    // on is not kept. With nothing ticked the result is an empty list.
    QList<double> ids;
    for (lista.first(); !lista.eof(); lista.next())
        if (lista.fieldByName("SEL").asInteger() == 1) ids << lista.fieldByName(chave).asFloat();
    lista.first();
    return ids;
}

// Hands the ticks of the visible list to selecionarNotas, then lets the base class return the
// resulting selection. Operations call this first, so that they work on the ticks as they are now.
// On a tab without one of these lists, such as that of the single NF-e, no ticks are handed over
// and the selection is whatever the base class holds.
db::Query* TF_eDoc_Nativo::selecionarNFe() {
    if (TabSheetOrdemCompra->tabVisible() && Q_OrdemCompra->active())
        selecionarNotas(marcadas(*Q_OrdemCompra, "ID_NOTA_FISCAL"));
    else if (TabSheetRomaneio->tabVisible() && Q_Romaneio->active())
        selecionarNotas(marcadas(*Q_Romaneio, "ID_NOTA_FISCAL"));
    else if (TabSheetNFSe->tabVisible() && Q_NFSe->active())
        selecionarNotas(marcadas(*Q_NFSe, "ID_NOTA_FISCAL"));
    return TConsoleEdoc::selecionarNFe();
}

void TF_eDoc_Nativo::validarDataFaturamentoRomaneio() {
    // The check applies only when the parameter is 1 and the load list is open; otherwise the
    // operation goes on without it.
    if (parametroDataFaturamento_ != 1 || !Q_Romaneio->active()) return;
    // Parsed to a date so that the comparisons below follow the calendar. As text, "02/04/2024"
    // would sort before "10/03/2024".
    const QDate faturamento = QDate::fromString(dataFaturamento_, "dd/MM/yyyy");
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next()) {
        // Only notes with emission form 1 are held to the billing date; the others are passed
        // over.
        if (Q_Romaneio->fieldByName("FORMA_EMISSAO").asInteger() != 1) continue;
        db::Query q;
        q.setSql(
            "SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO WHERE DATA_FATURAMENTO = :DATA "
            "AND CODIGO_EMPRESA = :EMPRESA");
        // With a valid date and no time, QDateTime takes midnight, so the parameter equals a
        // DATA_FATURAMENTO stored without a time of day.
        q.paramByName("DATA").setAsDateTime(QDateTime(faturamento, QTime()));
        q.paramByName("EMPRESA").setAsInteger(empresa_);
        q.open();
        // A date with no control row for the company gives an empty situation, which is refused
        // below in the same way as P.
        const QString situacao = q.isEmpty() ? QString() : q.fieldByName("SITUACAO").asString();
        // The time of day is dropped: a note leaving on 10/03 at 18:30 counts as leaving on 10/03.
        const QDate saida = Q_Romaneio->fieldByName("DATA_SAIDA_ENTRADA").asDateTime().date();
        QString erro;
        // The situation of the billing date is judged before the note's own date, so the date
        // messages appear only when the day is neither unopened nor closed. With an open billing
        // date of 10/03, a note leaving on 09/03 gets the third message, one leaving on 11/03 the
        // fourth, and one leaving on 10/03 passes.
        if (situacao.isEmpty() || situacao == "P")
            erro = "Operação não permitida! A Data de Faturamento escolhida não foi aberta! ";
        else if (situacao == "F")
            erro = "Operação não permitida! A Data de Faturamento escolhida está Fechada! ";
        else if (saida < faturamento)
            erro =
                "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                "escolhida na "
                "tela principal! (Data Saída Nota: " +
                saida.toString("dd/MM/yyyy") + " Data de Faturamento: " + dataFaturamento_ + ")";
        else if (saida > faturamento)
            erro = "A Data Movimento " + saida.toString("dd/MM/yyyy") + " maior que a Data do Faturamento " +
                   dataFaturamento_;
        // The first note that fails ends the check. The user has already seen the reason when
        // ui::Abort is thrown, so a caller can catch it and stop without a second message.
        if (!erro.isEmpty()) {
            Q_Romaneio->first();
            ui::showMessage(erro, ui::MessageKind::Error, caption());
            throw ui::Abort();
        }
    }
    Q_Romaneio->first();
}

// After an operation: the tab's list read again with the processed notes marked as selected.
void TF_eDoc_Nativo::remarcarSelecao() {
    // The one note of the NF-e tab is read again: its labels (and its cancellation group) follow.
    if (TabSheetNFe->tabVisible() && Q_NFe->active()) {
        Q_NFe->close();
        Q_NFe->open();
        return;
    }
    if (!TabSheetRomaneio->tabVisible() || !Q_Romaneio->active()) return;
    // The processed ids are kept because reading the list again replaces the ticks with the SQL's
    // own, which go by situation.
    const QList<double> processadas = notas_;
    Q_Romaneio->close();
    Q_Romaneio->open();
    QList<double> todas;
    for (Q_Romaneio->first(); !Q_Romaneio->eof(); Q_Romaneio->next())
        todas << Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asFloat();
    // Every row is written, not just the processed ones. Suppose note 10 was sent and is now
    // authorised, while note 12 was left alone in situation D: the SQL brings back 10 unticked and
    // 12 ticked, and this loop turns that into 10 ticked and 12 unticked.
    for (double id : todas) marcarLinha(*Q_Romaneio, "ID_NOTA_FISCAL", id, processadas.contains(id) ? 1 : 0);
    Q_Romaneio->first();
}

namespace {

// The columns of both CT-e lists. A paper or hand-typed freight bill (manual category) is never ticked for
// the user: it is not sent to the authority. The endorsement shown is the carrier's own insurance (its first
// such row).
const char* const kColunasListaCTe =
    "SELECT CASE WHEN C.SITUACAO IN ('P', 'D') AND NVL(C.CATEGORIA_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL,\n"
    "       C.ID_CTE, '57' MODELO, C.ESPECIE, C.NUMERO_DOCUMENTO, C.SERIE, C.SITUACAO,\n"
    "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
    "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO, C.FORMA_EMISSAO,\n"
    "       DECODE(NVL(C.TIPO_CTE, 0), 0, 'Normal', 1, 'Complemento', 2, 'Anulação', 3, 'Substituto') TIPO_CTE,\n"
    "       (SELECT CC.DESCRICAO FROM KORVA_FIS.CATEGORIA_CTE CC WHERE CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE) "
    "CATEGORIA,\n"
    "       (SELECT S.NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO S WHERE S.ID_CTE_SEGURO =\n"
    "          (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2\n"
    "            WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) NUMERO_AVERBACAO,\n"
    "       (SELECT CASE S.SITUACAO_AVERBACAO WHEN 'A' THEN 'Aut' WHEN 'C' THEN 'Canc' WHEN 'P' THEN 'Proc' END\n"
    "          FROM KORVA_FIS.CTE_SEGURO S WHERE S.ID_CTE_SEGURO =\n"
    "          (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2\n"
    "            WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) SITUACAO_AVERBACAO,\n"
    "       C.ID_ENTIDADE_DESTINATARIO, C.DEST_NOME, C.DATA_EMISSAO, C.VALOR_PRESTACAO_SERVICO_TOTAL,\n"
    "       C.USUARIO_CRIACAO, C.CHAVE_ACESSO, C.CODIGO_EMPRESA\n";

// The grid columns of both lists; the trip list shows the trip after the number and the category in place
// of the CT-e's type.
QList<std::pair<const char*, const char*>> colunasListaCTe(bool viagem) {
    using Coluna = std::pair<const char*, const char*>;
    // The SEL column is not in this list because the grid builder adds it first, as the check
    // column. Apart from ID_CTE_VIAGEM, each field here comes from kColunasListaCTe.
    QList<Coluna> c = {{"MODELO", "Mod"}, {"ESPECIE", "Esp"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"}};
    // Only the trip query selects this field; the grid of the single CT-e would have no data for
    // it.
    if (viagem) c << Coluna{"ID_CTE_VIAGEM", "Viagem"};
    c << Coluna{"SITUACAO_NOTA", "Situação"} << Coluna{"MODO", "Modo"};
    c << (viagem ? Coluna{"CATEGORIA", "Cat"} : Coluna{"TIPO_CTE", "Tipo Cte"});
    c.append(QList<Coluna>{{"NUMERO_AVERBACAO", "Averbação"},
                           {"SITUACAO_AVERBACAO", "Sit"},
                           {"ID_ENTIDADE_DESTINATARIO", "Destinatário"},
                           {"DEST_NOME", "Razão Social"},
                           {"DATA_EMISSAO", "Emissão"},
                           {"VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Total"},
                           {"USUARIO_CRIACAO", "Usuário Criação"},
                           {"CHAVE_ACESSO", "Chave Acesso"}});
    return c;
}

}  // namespace

// The text passed in continues the SELECT right after its last column. It may start with FROM, as
// the CT-e list does, or with a comma and further columns, as the trip list does.
QString TF_eDoc_Nativo::sqlListaCTe(const QString& resto) { return QString(kColunasListaCTe) + resto; }

// Builds both CT-e lists from the same columns, with their handlers, grids and the trip tab's
// button. The queries stay closed until abrirListaCTe opens one of them. The CT-e list reads its
// ids from key 15, and the trip list reads trip numbers from key 14.
void TF_eDoc_Nativo::criarCTe() {
    Q_Cte = novaLista(qPrintable(sqlListaCTe(
        "  FROM KORVA_FIS.CTE C\n"
        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15) AND C.FECHADO = 1\n"
        " ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE")));
    // The CT-e of the trips listed under key 14: through their own trip order, or, one without it, tied by a
    // trip order that names it; only closed CT-e issued under the trip emitter's CPF or CNPJ.
    Q_Viagem = novaLista(qPrintable(sqlListaCTe(
        "       , VP.ID_CTE_VIAGEM\n"
        "  FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
        "  JOIN KORVA_FIS.CTE C ON (C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO\n"
        "                       OR (C.ID_CTE = VP.ID_CTE AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO P\n"
        "                            WHERE P.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)))\n"
        "  JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
        "  JOIN KORVA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_ENTIDADE_EMITENTE\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.FECHADO = 1\n"
        "   AND KORVA.SO_NUMERO(NVL(EV.CPF_CNPJ, EV.CGC)) = KORVA.SO_NUMERO(E.CGC)\n"
        "   AND VP.ID_CTE_VIAGEM IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)\n"
        " ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE")));
    for (db::Query* lista : {Q_Cte, Q_Viagem})
        lista->afterOpen = [](db::Query& q) {
            if (db::Field* f = q.findField("VALOR_PRESTACAO_SERVICO_TOTAL")) f->setDisplayFormat("#,0.00");
        };
    // A CT-e ticked or unticked by the user: the buttons follow its species.
    for (db::Query* lista : {Q_Cte, Q_Viagem})
        lista->afterPost = [this](db::Query&) {
            // marcarSelecao posts once for each row it marks, so without this test a list of 200
            // CT-e would refresh the buttons 200 times.
            if (!marcandoEmLote_) selecaoCTeAlterada();
        };
    // The grids of the CT-e and trip tabs, ticked in their "Sel" column as the load's.
    const auto grade = [](ui::TabSheet* aba, const QString& nome, db::DataSource* fonte, bool viagem) {
        auto* g = new ui::GridView(aba, nome);
        g->setDataSource(fonte);
        g->setCheckColumn(g->addColumn("SEL", "Sel", 30));
        // Every column starts at width 80, and the lines below adjust some of them by field name.
        // They must run after this loop, when the columns exist, and a field taken out of
        // colunasListaCTe must be taken out there too.
        for (const auto& [campo, titulo] : colunasListaCTe(viagem)) g->addColumn(campo, titulo, 80);
        for (const char* campo : {"MODELO", "ESPECIE", "SERIE", "SITUACAO_AVERBACAO"})
            g->column(g->columnOfField(campo)).width = 40;
        g->column(g->columnOfField("DEST_NOME")).width = 180;
        g->column(g->columnOfField("CHAVE_ACESSO")).width = 330;
        g->setEditing(true);
        if (!aba->layout()) new QVBoxLayout(aba);
        aba->layout()->addWidget(g);
        return g;
    };
    DS_Cte = new db::DataSource(Q_Cte);
    DS_Viagem = new db::DataSource(Q_Viagem);
    // The last argument picks the column set and must agree with the query behind the data source,
    // since only the trip query has ID_CTE_VIAGEM.
    cxGridDBTCTeAvulso = grade(TabSheetCTe, "cxGridDBTCTeAvulso", DS_Cte, false);
    cxGridDBTViagem = grade(TabSheetViagem, "cxGridDBTViagem", DS_Viagem, true);
    // "Desfazer Manifestação" of the trip tab: the marked trip CT-e's billing undone.
    btnDesfazerFaturamentoCTe = new ui::SpeedButton(TabSheetViagem, "btnDesfazerFaturamentoCTe", "Desfazer Manifestação");
    btnDesfazerFaturamentoCTe->onClick = [this](QObject*) { btnDesfazerFaturamentoCTeClick(); };
    if (!TabSheetViagem->layout()) new QVBoxLayout(TabSheetViagem);
    // The grid was added to this layout first, so the button stands below it.
    TabSheetViagem->layout()->addWidget(btnDesfazerFaturamentoCTe);
    // The caption is only a starting value; configurarAbaAtiva and abrirListaCTe change it to suit
    // the documents of the tab.
    LblDanfeDacte = new ui::Label(this, "LblDanfeDacte", "DANFE");
    if (layout()) layout()->addWidget(LblDanfeDacte);
}

// Fits the shared buttons, the document label, the mode list and the contingency box to the page
// now active. The tabs share the same buttons, so a branch must show again what another branch
// hides: the manifest tab hides btnDocumentos and btnInutiliza, and the other two branches bring
// them back.
void TF_eDoc_Nativo::configurarAbaAtiva() {
    // The console is still hidden while an opening method prepares it, so a call at that time
    // leaves its settings alone.
    if (!isVisible()) return;
    ui::TabSheet* aba = PageControl1->activePage();
    if (aba == TabSheetViagem) {
        // The trips of a load are read again: what the load tab did to their CT-e shows.
        if (v_sequencial_romaneio_viagem != 0 && Q_Viagem->params().find("SEQUENCIAL_ROMANEIO")) {
            Q_Viagem->close();
            Q_Viagem->paramByName("SEQUENCIAL_ROMANEIO").setAsInteger(v_sequencial_romaneio_viagem);
            Q_Viagem->open();
        }
        // With no trip CT-e the buttons and the label stay as the previous tab left them.
        if (Q_Viagem->isEmpty()) return;
        // The trip's CT-e print their own documents: the load's notes' receipts and certificates stay on
        // the load tab.
        for (QWidget* w : std::initializer_list<QWidget*>{btnTermoCompromisso, btnEncerra, btnObservacaoMDFe,
                                                          btnComprovante, BtnCertificados})
            w->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{btnDocumentos, btnPreview, btnExporta, btnInutiliza})
            w->setVisible(true);
        LblDanfeDacte->setCaption("DACTE");
        carregarModosCTe();
        // Tested after the modes are loaded. The motive is needed only outside the normal mode.
        GroupBoxMotivoContingencia->setVisible(modoCTe != ModoCTe::moNormal);
    } else if (aba == TabSheetRomaneio) {
        // Closing a manifest and its observation belong to the manifest tab alone.
        btnEncerra->setVisible(false);
        btnObservacaoMDFe->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{btnTermoCompromisso, btnComprovante, BtnCertificados,
                                                          btnDocumentos, btnPreview, btnExporta, btnInutiliza})
            w->setVisible(true);
        LblDanfeDacte->setCaption("DANFE");
        carregarModosNFe();
        comboModo->setItemIndex(0);
        // The box follows the mode held by the NF-e component, not the item just chosen in the
        // combo.
        GroupBoxMotivoContingencia->setVisible(componenteNFe().ModoOperacao != fiscal::Modo::moNormal);
    } else if (aba == TabSheetMDFe) {
        // The manifests are read again each time the tab is entered, so what was done to them from
        // another tab shows.
        Q_MDFe->close();
        Q_MDFe->open();
        // A manifest has no receipts, documents, number invalidation or certificates of its own.
        for (QWidget* w : std::initializer_list<QWidget*>{btnInserirCondutor, btnComprovante, btnDocumentos,
                                                          btnTermoCompromisso, btnInutiliza, BtnCertificados})
            w->setVisible(false);
        btnEncerra->setVisible(true);
        btnObservacaoMDFe->setVisible(true);
        btnPreview->setVisible(true);
        btnExporta->setVisible(true);
        LblDanfeDacte->setCaption("DAMDFE");
        // This leaves later than the trip branch does: the buttons and the label already suit
        // manifests, and only the modes and the contingency box are skipped.
        if (Q_MDFe->isEmpty()) return;
        carregarModosMDFe();
        GroupBoxMotivoContingencia->setVisible(componenteMDFe().ModoOperacao != fiscal::Modo::moNormal);
    }
}

// Opens the CT-e or trip tab on its list: the motives, the FS-DA permission, the CT-e mode list, the CT-e
// services' status and environment, and the DACTE label; an empty list shows `vazio` and the console stays closed.
void TF_eDoc_Nativo::abrirListaCTe(db::Query& lista, ui::TabSheet* aba, const QString& vazio) {
    lista.close();
    lista.open();
    // Tested before anything of the console is changed, since all that follows depends on the
    // first row.
    if (lista.isEmpty()) {
        ui::showMessage(vazio, ui::MessageKind::Warning, caption());
        return;
    }
    // The company is taken from the first row, and the parameters and the contingency permission
    // below are read for it.
    empresa_ = int(lista.fieldByName("CODIGO_EMPRESA").asInteger());
    db::Query q;
    q.setSql("SELECT EDOC_MOTIVOS_CONTINGENCIA FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    q.paramByName("EMPRESA").setAsInteger(empresa_);
    q.open();
    // A company without a parameter row gets an empty text of motives instead of a read from an
    // empty result.
    carregarMotivosContingencia(q.isEmpty() ? QString()
                                            : q.fieldByName("EDOC_MOTIVOS_CONTINGENCIA").asString());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresa_);
    mostraAba(aba);
    // The freight bills' documents only: none of the notes' and loads' prints or exports.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnCertificados, btnTermoCompromisso, btnComprovante,
                                                      btnExportaRomaneioExcel})
        w->setVisible(false);
    btnDocumentos->setVisible(true);
    // Only the trip list has ID_CTE_VIAGEM, hence the test on the tab. The trip checked is that of
    // the first row.
    if (aba == TabSheetViagem) verificarMDFeViagem(0, lista.fieldByName("ID_CTE_VIAGEM").asFloat());
    carregarModosCTe();
    atualizarStatusComponenteCTe();
    lblAmbiente->setCaption(componenteCTe().Ambiente());
    VerificaVencimentoCertificado("cte");
    LblDanfeDacte->setCaption("DACTE");
    // This call lasts until the console is closed, so all the preparation has to come before it.
    showModal();
}

// Key 15 must already hold the ids of the CT-e, since the list reads it as it opens.
void TF_eDoc_Nativo::gerenciarCTe() {
    abrirListaCTe(*Q_Cte, TabSheetCTe, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
}

// Here key 14 must hold trip numbers, whereas gerenciarRomaneio reads load numbers from the same
// key. The two uses must not overlap.
void TF_eDoc_Nativo::gerenciarViagem() {
    abrirListaCTe(*Q_Viagem, TabSheetViagem, "Nenhum documento eletrônico a ser gerenciado");
}

// The CT-e counterpart of selecionarNFe: the ticks of the visible list are handed over before the
// base class returns the selection. With neither list shown and open, no new ticks are handed
// over.
db::Query* TF_eDoc_Nativo::selecionarCTe() {
    if (TabSheetCTe->tabVisible() && Q_Cte->active())
        selecionarCTes(marcadas(*Q_Cte, "ID_CTE"));
    else if (TabSheetViagem->tabVisible() && Q_Viagem->active())
        selecionarCTes(marcadas(*Q_Viagem, "ID_CTE"));
    return TConsoleEdoc::selecionarCTe();
}

// The sanitary certificate of each selected authorised (or contingency) note, the selection's current row
// following the note being printed.
void TF_eDoc_Nativo::BtnCertificadosClick() {
    try {
        // The selection is refreshed from the ticks before it is checked. A refusal thrown as
        // ui::Abort ends the click quietly, and any other failure goes to the log.
        db::Query* selecao = selecionarNFe();
        edoc::verificaSelecaoAutorizada(*selecao, caption());
        // The certificates are printed one after the other, so a failure at the third of five
        // leaves two printed and the last two not attempted.
        for (selecao->first(); !selecao->eof(); selecao->next()) imprimirCertificadoInspecao(*selecao);
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

// The trip XML of the selected notes' loads, after the user confirmed; only while the button is enabled.
void TF_eDoc_Nativo::BtnMonitoramentoClick() {
    if (!BtnMonitoramento->isEnabled()) return;
    if (ui::ask("Confirma o envio do XML Viagem para Monitoramento?", ui::Buttons::YesNo, ui::mrNone, caption()) !=
        ui::mrYes)
        return;
    // Called for its effect and not its result: it stores the present ticks as the selection,
    // while the sending call below is given only the company and the log. It comes after the
    // question, so a No leaves the stored selection unchanged.
    selecionarNFe();
    edoc::enviarXmlMonitoramentoViagem(empresa_, [this](const QString& t, const QColor& c) { exibirLog(t, c); });
}
