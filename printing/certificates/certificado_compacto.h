#pragma once
// The compact certificate of the Mervatos and Plenvia plants: one design, told by the cells and sizes of
// each plant's form.
class TF_CertificadoInspecao;

struct FormularioCompacto {
    int primeiraLinha, capacidade;
    int larguraConsignatario;  // 0: as resolved
    int colDescricao, colPeso, colQuantidade, colNatureza;
    int larguraObservacao, colObservacao;
    int avancoBloco;  // rows the block moves the current row before its first line
    int colNotas, colSerie, colPesoTotal, colQuantidadeTotal, colGraus;
    int linhaPonto, colPonto, colRemetente;
    int linhaMarca, colMarca, colConsignatario;
    int linhaOrigem, colOrigem, colEmbarcador;
    int linhaTransporte, colTransporte, colDestino;
    int linhaLacre, colHora, colLacre;
    int linhaVias, colVias;
    int linhaData, colDia, colMes, colAno;
};

void imprimirCertificadoCompacto(TF_CertificadoInspecao* janela, const FormularioCompacto& f);
