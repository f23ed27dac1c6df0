#pragma once
// The Tamaru plants' certificates (Tamaru on RDprint1, Tamaru_Para on RDprint2): item lines from row 15,
// the closing block on every page, the observation after the items and the temperature line last.
class TF_CertificadoInspecao;

void imprimirCertificadoTamaruPlanta(TF_CertificadoInspecao* janela, bool para);
